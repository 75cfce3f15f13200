/*
 * Turns a graph into a dictionary and back, and keeps that dictionary in an XML file. Loading goes
 * from file to dictionary to GraphForm to canvas, and the canvas is touched last, so a refused
 * file leaves the graph as it was. The key names in dictValue and readGraphForm must stay the
 * same, since a missing key refuses the whole form.
 */
#include "common/ui/graph/GraphForm.h"

#include "common/ui/graph/GraphCanvas.h"
#include "common/ui/graph/GraphForm_p.h"
#include "common/xml/XMLDictionary.h"

namespace zentyr::ui::graph {
namespace {

const QString kObjType = QStringLiteral("graphCanvas");

}  // namespace

std::optional<GraphForm> readGraphForm(const xml::Dictionary& dictionary)
{
    const auto type = valueAs<QString>(dictionary, QStringLiteral("objType"));
    if (!type || type->compare(kObjType, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const auto axis = valueAs<xml::Colour>(dictionary, QStringLiteral("axesColor"));
    const auto label = valueAs<xml::Colour>(dictionary, QStringLiteral("labelColor"));
    const auto name = valueAs<QString>(dictionary, QStringLiteral("graphName"));
    const auto xLabel = valueAs<QString>(dictionary, QStringLiteral("xlabel"));
    const auto yLabel = valueAs<QString>(dictionary, QStringLiteral("ylabel"));
    const auto ticks = valueAs<int64_t>(dictionary, QStringLiteral("tickMarks"));
    const auto sets = valueAs<xml::DictionaryPtr>(dictionary, QStringLiteral("sets"));
    // The optional can hold a null dictionary pointer, hence the second test on sets before
    // count() is called.
    if (!axis || !label || !name || !xLabel || !yLabel || !ticks || !sets || !*sets || (*sets)->count() > kMaxGraphSets)
        return std::nullopt;
    GraphForm form{axis->packed, label->packed, *name, *xLabel, *yLabel, *ticks, {}};
    // Sets are stored under "0", "1", "2" and so on without gaps: three entries keyed 0, 1 and 3
    // fail at i = 2.
    for (int i = 0; i < (*sets)->count(); ++i) {
        const auto entry = valueAs<xml::DictionaryPtr>(**sets, QString::number(i));
        if (!entry || !*entry)
            return std::nullopt;
        auto set = DataSet::fromDictionary(**entry);
        if (!set)
            return std::nullopt;
        form.sets.push_back(std::make_shared<DataSet>(std::move(*set)));
    }
    return form;
}

xml::DictionaryPtr GraphCanvas::dictValue() const
{
    auto dictionary = xml::Dictionary::make();
    dictionary->set(QStringLiteral("objType"), kObjType);
    // The Colour wrapper is needed because readGraphForm asks for that kind and refuses a plain
    // integer.
    dictionary->set(QStringLiteral("axesColor"), xml::Colour{m_axisColor});
    dictionary->set(QStringLiteral("labelColor"), xml::Colour{m_labelColor});
    dictionary->set(QStringLiteral("graphName"), m_graphName);
    dictionary->set(QStringLiteral("xlabel"), m_xLabel);
    dictionary->set(QStringLiteral("ylabel"), m_yLabel);
    dictionary->set(QStringLiteral("tickMarks"), tickMarks);
    auto sets = xml::Dictionary::make();
    for (size_t i = 0; i < m_data.size(); ++i)
        sets->set(QString::number(i), m_data[i]->dictValue());
    dictionary->set(QStringLiteral("sets"), sets);
    return dictionary;
}

void GraphCanvas::save(const QFileInfo& file) const
{
    if (file.filePath().isEmpty())
        return;
    // false picks the xmldict form; a property list would write both colours as false, which
    // readGraphForm refuses.
    xml::XMLDictionary::SaveXML(dictValue(), file, false);
}

bool GraphCanvas::load(const QFileInfo& file)
{
    if (file.filePath().isEmpty())
        return false;
    auto dictionary = xml::Dictionary::make();
    if (!xml::XMLDictionary::LoadXML(dictionary, file))
        return false;
    std::optional<GraphForm> form = readGraphForm(*dictionary);
    if (!form)
        return false;
    setAxisColor(form->axisColor);
    setLabelColor(form->labelColor);
    setGraphName(form->graphName);
    setXLabel(form->xLabel);
    setYLabel(form->yLabel);
    tickMarks = form->tickMarks;
    // Without this the loaded sets would join the old ones instead of replacing them.
    m_data.clear();
    for (const DataSetPtr& set : form->sets)
        addSet(set);
    forceUpdate();
    return true;
}

}  // namespace zentyr::ui::graph
