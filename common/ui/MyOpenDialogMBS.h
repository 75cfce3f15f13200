#pragma once
// The open dialog filtered by kind: the panel offers folders and the files of its kind only
// (0 ICC profiles, 1 images, any other kind everything), and a path typed past the filter is
// refused on accept, so callers only ever get files of their kind. Where folders can be chosen
// files can be too, several of either at once when several are asked for.
#include "common/ui/DialogService.h"

#include <QFileDialog>
#include <QFileInfo>

class QLineEdit;
class QPushButton;

#include <cstdint>

namespace zentyr::ui {

inline constexpr int64_t kOpenProfiles = 0;
inline constexpr int64_t kOpenImages = 1;

/// Whether the panel offers the item under the kind: folders always.
bool offerItem(const QFileInfo& file, int64_t kind);

class MyOpenDialogMBS : public QFileDialog {
    Q_OBJECT
public:
    MyOpenDialogMBS(const OpenFileRequest& request, const QString& actionCaption, const QString& cancelCaption,
                    QWidget* parent = nullptr);

    void SetKind(int64_t kind) { m_kind = kind; }
    int64_t kind() const { return m_kind; }
    /// The items chosen when it was accepted; empty after Cancel.
    const QStringList& chosen() const { return m_chosen; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeFilesAndFolders(bool several);
    void followAcceptButton();
    QLineEdit* nameField() const;
    QStringList typedPaths() const;
    QStringList chosenItems() const;
    bool everyItemThere() const;
    // Continue only while whatever is chosen, typed or selected, is there.
    void updateAcceptButton();

    QPushButton* m_acceptButton = nullptr;
    int64_t m_kind = kOpenProfiles;
    bool m_allowFolders = false;
    bool m_several = false;
    QStringList m_chosen;
};

}  // namespace zentyr::ui
