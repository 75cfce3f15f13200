#pragma once
// Root passes every permission check, so a test of what a permission refuses acts as another
// user ("nobody") when the tests run as root, and as itself otherwise.
#include <QString>

#include <optional>

#include <sys/types.h>

namespace zentyr::test {

/// Whether the tests can act as another user (they run as root).
bool canActAsAnotherUser();

/// Lets another user pass into `folder`: it and every folder above it gain the bits that takes
/// (0755). Bits are only added, so the machine's own folders (/tmp's sticky 1777) keep theirs.
void letAnotherUserReach(const QString& folder);

/// The file becomes root's alone (0600), its folder writable by all.
void makeReadableByRootOnly(const QString& file);

/// Acts as "nobody" for its lifetime (root only).
class AsAnotherUser {
public:
    AsAnotherUser();
    ~AsAnotherUser();
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;
    bool ok = false;
};

/// A file the test cannot read for the object's lifetime: without mode bits for a user; for root,
/// whom no mode holds back, root's alone (0600) while the process acts as "nobody".
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& file);
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;
    /// False when the file could still be read.
    bool ok() const { return m_ok; }

private:
    std::optional<AsAnotherUser> m_nobody;
    bool m_ok = false;
};

/// A folder that takes no new entry, no rename and no removal for its lifetime (mode 0555, its
/// mode before given back after). When the tests run as root, whom no mode holds back, the
/// process acts as "nobody" meanwhile, with the folders above passable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    /// False when the folder could not be made read-only or the other user not taken.
    bool ok() const;

private:
    QString m_folder;
    mode_t m_mode = 0700;
    bool m_changed = false;
    std::optional<AsAnotherUser> m_nobody;
};

}  // namespace zentyr::test
