// The popups show "Do Not Adjust" and "Other..." with one key and recognise them by another:
// each pair must read the same in English and in every translation file of the program.
#include "common/texts/Vosk3_10_Strings.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QMap>

namespace {

// The lookup keys the two texts of each pair are translated under (forwards followed).
const struct {
    const char* shown;
    const char* recognised;
} kPairs[] = {
    {"Vosk3_10_StringsCHANGED.IDS_Native_ZC", "Vosk3_10_StringsCHANGED.IDS_UncorrectedColor_ZC"},
    {"Vosk3_10_Strings.IDS_CustomGammaTitle", "Vosk3_10_Strings.IDS_CustomColor"},
};

QMap<QString, QString> translations(const QString& path)
{
    QMap<QString, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QDomDocument document;
    if (!document.setContent(&file))
        return texts;
    const QDomNodeList messages = document.elementsByTagName("message");
    for (int i = 0; i < messages.size(); ++i) {
        const QDomElement message = messages.at(i).toElement();
        const QDomElement translation = message.firstChildElement("translation");
        if (!translation.isNull() && !translation.text().isEmpty())
            texts.insert(message.attribute("id"), translation.text());
    }
    return texts;
}

TEST(PopupTextPairs, EqualInEnglish)
{
    namespace s = zentyr::texts::Vosk3_10_Strings;
    EXPECT_EQ(s::IDS_Native(), s::IDS_UncorrectedColor());
    EXPECT_EQ(s::IDS_CustomGammaTitle(), s::IDS_CustomColor());
}

TEST(PopupTextPairs, EqualInEveryTranslationFile)
{
    namespace s = zentyr::texts::Vosk3_10_Strings;
    const QMap<QString, QString> english = {{kPairs[0].shown, s::IDS_Native()},
                                            {kPairs[0].recognised, s::IDS_UncorrectedColor()},
                                            {kPairs[1].shown, s::IDS_CustomGammaTitle()},
                                            {kPairs[1].recognised, s::IDS_CustomColor()}};
    int files = 0;
    QDirIterator it(ZENTYR_SOURCE_DIR, {"zentyrcal_*.ts"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The catalogue's own test file translates one pair apart on purpose, to show that a
        // forwarding accessor reads its target's key (tests/common/texts/TranslationTest.cpp).
        if (path.contains("/build") || path.endsWith("tests/data/texts/zentyrcal_fr.ts"))
            continue;
        ++files;
        const QMap<QString, QString> texts = translations(path);
        for (const auto& pair : kPairs)
            EXPECT_EQ(texts.value(pair.shown, english[pair.shown]),
                      texts.value(pair.recognised, english[pair.recognised]))
                << path.toStdString() << ": " << pair.shown << " / " << pair.recognised;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
