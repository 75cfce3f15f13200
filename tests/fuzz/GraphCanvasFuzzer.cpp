// Any bytes as a graph file: refused with the graph untouched, or loaded; what loads saves
// and loads again.
#include "common/ui/graph/GraphCanvas.h"
#include "common/xml/XMLDictionary.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace zentyr::ui::graph;

namespace {

// Null until LLVMFuzzerInitialize has run; write() relies on it.
QTemporaryDir* scratch = nullptr;

QFileInfo write(const QString& name, const uint8_t* data, size_t size)
{
    // The same name serves every input, so truncating keeps the tail of a longer earlier input out
    // of this one.
    QFile file(scratch->filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return QFileInfo(file.fileName());
}

QString exported(const GraphCanvas& graph)
{
    return zentyr::xml::XMLDictionary::ExportXMLString(graph.dictValue(), false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Must precede the QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    scratch = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GraphCanvas graph;
    graph.setGraphName(QStringLiteral("before"));
    // With a name and a set already in place, a refused load that had cleared or replaced either
    // would show up in the exported text.
    graph.addSet(std::make_shared<DataSet>(QStringLiteral("kept"), 0x123456));
    const QString before = exported(graph);
    if (!graph.load(write(QStringLiteral("input.xml"), data, size))) {
        if (exported(graph) != before)
            std::abort();
        return 0;
    }
    for (const DataSetPtr& set : graph.getSets())
        set->ShowHide(true);
    // The pixels start uninitialised and are not checked; the painting only has to survive the
    // loaded values.
    QImage image(120, 90, QImage::Format_ARGB32);
    graph.repaint(image);
    const QFileInfo again(scratch->filePath(QStringLiteral("again.xml")));
    graph.save(again);
    // A fresh canvas, so the second load cannot lean on what the first left behind. Only its
    // success is checked, not equal content.
    GraphCanvas copy;
    if (!copy.load(again))
        std::abort();
    return 0;
}
