/*
 * Cleans names, swaps characters and model names in texts, shows prompts and reads a tick count.
 * The name, bullet and line-feed methods run through the error guard, each under its own code, and
 * those with a result hand it false or an empty string as fallback. The prompts run outside the
 * guard, so their exceptions reach the caller. DoTextPrompt is the reply version with the reply
 * thrown away.
 */
#include "zentyrtray/core/TextHelpers.h"

#include "common/ui/DialogService.h"
#include "platform/system/Clock.h"

#include <QLabel>

namespace zentyr::tray {
namespace {

constexpr int64_t kReplaceBulletsCode = 25, kReplaceLineFeedsCode = 26, kRestoreLineFeedsCode = 27, kFixNameCode = 30,
                  kStripCode = 31;
// Both line-feed methods must use this same mark. The pair gives back the original text as long as
// that text does not hold the mark itself.
constexpr QChar kLineFeedMark(0x0001);

ui::PromptCaptions trayCaptions()
{
    ui::PromptCaptions captions;
    captions.ok = "UtilityStrings.kOK";
    captions.cancel = "UtilityStrings.kCancel";
    return captions;
}

}  // namespace

bool TextHelpers::DoFixNameForChar(QString& name, const QString& text)
{
    return m_errors.guard(kFixNameCode, false, [&] {
        // An empty text is refused first, because contains() finds it in every name and a removal
        // would be reported.
        if (text.isEmpty() || !name.contains(text, Qt::CaseInsensitive))
            return false;
        name.remove(text, Qt::CaseInsensitive);
        return true;
    });
}

bool TextHelpers::DoStripIllegalChars(QString& name)
{
    return m_errors.guard(kStripCode, false, [&] {
        // Example: "a/b:c" becomes "ab:c" with true, a second call makes it "abc" with true, and a
        // third answers false.
        if (DoFixNameForChar(name, QStringLiteral("/")))
            return true;
        return DoFixNameForChar(name, QStringLiteral(":"));
    });
}

void TextHelpers::ReplaceBullets(QLabel& label)
{
    // Every asterisk becomes a bullet, wherever it stands in the line.
    m_errors.guard(kReplaceBulletsCode, [&] { label.setText(label.text().replace(QLatin1Char('*'), QChar(0x2022))); });
}

QString TextHelpers::ReplaceLineFeeds(const QString& text)
{
    return m_errors.guard(kReplaceLineFeedsCode, QString(),
                          [&] { return QString(text).replace(QChar('\n'), kLineFeedMark); });
}

QString TextHelpers::RestoreLineFeeds(const QString& text)
{
    return m_errors.guard(kRestoreLineFeedsCode, QString(),
                          [&] { return QString(text).replace(kLineFeedMark, QChar('\n')); });
}

bool TextHelpers::LoadHelpStringScanAndUpdate(QString& text)
{
    QString changed = text;
    // The space belongs to the match, so the name needs one on at least one side: "the ZentyrD."
    // changes through the second replacement, while "(ZentyrD)" stays.
    changed.replace(QLatin1String("ZentyrD "), QLatin1String("ZentyrC "), Qt::CaseSensitive);
    changed.replace(QLatin1String(" ZentyrD"), QLatin1String(" ZentyrC"), Qt::CaseSensitive);
    if (changed == text)
        return false;
    text = changed;
    return true;
}

bool TextHelpers::DoTextPrompt(const QString& prompt, bool showCancel, int64_t screenIndex)
{
    QString reply;
    return DoTextPromptWithReply(prompt, reply, showCancel, screenIndex);
}

bool TextHelpers::DoTextPromptWithReply(const QString& prompt, QString& reply, bool showCancel, int64_t screenIndex)
{
    if (!m_services.dialogs)
        throw NilObjectException(QStringLiteral("no dialog service"));
    // The reply's content on entry is handed to the dialog service as well, so callers must set it
    // on purpose.
    const ui::PromptAnswer answer =
        m_services.dialogs->prompt({prompt, reply, showCancel, screenIndex, trayCaptions()});
    reply = answer.cancelled ? QString() : answer.reply;
    return answer.cancelled;
}

int32_t TextHelpers::TickCount() const
{
    const double micro = m_services.clock ? static_cast<double>(m_services.clock->now().count()) : 0.0;
    // The clock counts microseconds: 500000 give 30 ticks, and fractions are cut off. Without a
    // clock the answer is 0.
    return static_cast<int32_t>(micro * 60.0 / 1000000.0);
}

}  // namespace zentyr::tray
