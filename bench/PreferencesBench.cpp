// A preferences file near the size limit (15 MB, 178 000 keys): what one parse, one write and
// a start's worth of typed access cost. A start reads a few dozen keys and writes a few.
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlTextFields.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

namespace {

using namespace zentyr::store;

// At a six-digit index an entry takes 84 bytes (17 for the indent and opening tag, 52 of text, 15
// for the closing tag and newline), so 178 000 of them come to just under 15 MB.
QByteArray largeDocument()
{
    QByteArray document = "<?xml version=\"1.0\"?>\n<Preferences App=\"ZentyrTray\">\n";
    for (int i = 0; i < 178000; ++i) {
        // Zero-padded to six digits, so 42 becomes Audit000042: names stay distinct and equally
        // long for any index below 1 000 000.
        const QByteArray key = "Audit" + QByteArray::number(i).rightJustified(6, '0');
        document += "    <" + key + ">entry " + QByteArray::number(i) + " of the audit trail, kept for the record</" +
            key + ">\n";
    }
    return document + "</Preferences>\n";
}

const QByteArray& document()
{
    static const QByteArray bytes = largeDocument();
    return bytes;
}

void BM_ParseLargeFile(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh table for each pass, so no parse meets the entries of the one before; freeing it
        // is timed too.
        Fields fields;
        benchmark::DoNotOptimize(readTextFields(document(), fields, QStringLiteral("Preferences")).error);
    }
    state.SetBytesProcessed(state.iterations() * document().size());
}

void BM_WriteLargeTable(benchmark::State& state)
{
    // Filled once ahead of the loop, which leaves parsing out of the write's time.
    Fields fields;
    (void)readTextFields(document(), fields, QStringLiteral("Preferences"));
    for (auto _ : state) {
        QByteArray out;
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("Preferences"));
        writeFieldElements(writer, fields);
        writer.writeEndElement();
        writer.writeEndDocument();
        benchmark::DoNotOptimize(out.size());
    }
}

// A start's worth over the file: the store opened, 40 typed reads, 2 writes.
void BM_StartOverLargeFile(benchmark::State& state)
{
    QTemporaryDir home;
    // Qt's configuration folder on Linux follows this variable, so it is set before a store is
    // opened.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString path = home.path() + "/Orvanta/ZentyrTray/Preferences.xml";
    for (auto _ : state) {
        // The file is put back untimed, as the write below may have changed it in the previous
        // pass.
        state.PauseTiming();
        QDir().mkpath(home.path() + "/Orvanta/ZentyrTray");
        QFile file(path);
        (void)file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(document());
        // Flushes what QFile still buffers, so the store opens the complete document.
        file.close();
        state.ResumeTiming();
        // Lives for one pass, so its destructor counts towards the time.
        Kwx_Prefs prefs(QString::fromLatin1(kCompanyFolder), QString::fromLatin1(kTrayFolder),
                        QString::fromLatin1(kPreferencesFileName));
        // The key is not one of the generated Audit names.
        for (int i = 0; i < 40; ++i)
            benchmark::DoNotOptimize(prefs.GetValueInteger(QStringLiteral("RecalDays")));
        prefs.SetValue(QStringLiteral("MeasureAmbient"), int64_t{3});
    }
}

BENCHMARK(BM_ParseLargeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLargeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartOverLargeFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
