/*
 * Stores a curve as two parallel columns, where the same position in both makes one point.
 * addValue and removeRow change both together, and count() reads the x column alone, so code that
 * alters a length must treat the two alike. Indexed access goes through checkIndex first, and each
 * extreme is worked out anew from a sorted copy. dictValue and fromDictionary carry the points as
 * two dictionaries keyed by position.
 */
#include "common/ui/graph/DataSet.h"

#include "common/ui/graph/GraphForm_p.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zentyr::ui::graph {

// Starts visible, unlike a default-constructed set.
DataSet::DataSet(const QString& name, Color colour) : m_lineCol(colour), m_visible(true), m_name(name) {}

void DataSet::addValue(double x, double y)
{
    m_xvalues.push_back(x);
    m_yvalues.push_back(y);
}

void DataSet::checkIndex(int i) const
{
    // The sign is tested here because the accessors go on to cast to size_t, where -1 would become
    // a huge position.
    if (i < 0 || i >= count())
        throw std::out_of_range("DataSet: point index out of range");
}

double DataSet::xvalue(int i) const
{
    checkIndex(i);
    return m_xvalues[static_cast<size_t>(i)];
}

double DataSet::yvalue(int i) const
{
    checkIndex(i);
    return m_yvalues[static_cast<size_t>(i)];
}

void DataSet::setXvalue(int i, double v)
{
    checkIndex(i);
    m_xvalues[static_cast<size_t>(i)] = v;
}

void DataSet::setYvalue(int i, double v)
{
    checkIndex(i);
    m_yvalues[static_cast<size_t>(i)] = v;
}

void DataSet::removeRow(int i)
{
    // Checked before either erase, so a bad index leaves the columns equal in length. Later points
    // move down by one index.
    checkIndex(i);
    m_xvalues.erase(m_xvalues.begin() + i);
    m_yvalues.erase(m_yvalues.begin() + i);
}

void DataSet::dupArray(const std::vector<double>& source, std::vector<double>& target)
{
    target.insert(target.end(), source.begin(), source.end());
}

std::vector<double> DataSet::sortedCopy(const std::vector<double>& column)
{
    std::vector<double> copy;
    dupArray(column, copy);
    // NaN breaks the ordering std::sort requires, so it goes first; infinities stay and can be an
    // extreme. From 3, NaN, 1 the copy becomes 1, 3. An empty copy must throw, since front() and
    // back() need an element.
    std::erase_if(copy, [](double v) { return std::isnan(v); });
    if (copy.empty())
        throw std::out_of_range("DataSet: no points");
    std::sort(copy.begin(), copy.end());
    return copy;
}

double DataSet::minx() const { return sortedCopy(m_xvalues).front(); }
double DataSet::maxx() const { return sortedCopy(m_xvalues).back(); }
double DataSet::miny() const { return sortedCopy(m_yvalues).front(); }
double DataSet::maxy() const { return sortedCopy(m_yvalues).back(); }

xml::DictionaryPtr DataSet::dictValue() const
{
    auto dictionary = xml::Dictionary::make();
    dictionary->set(QStringLiteral("lineCol"), xml::Colour{m_lineCol});
    dictionary->set(QStringLiteral("name"), m_name);
    auto xs = xml::Dictionary::make();
    auto ys = xml::Dictionary::make();
    // The keys are decimal positions from "0", the ones fromDictionary asks for.
    for (int i = 0; i < count(); ++i) {
        const QString key = QString::number(i);
        xs->set(key, m_xvalues[static_cast<size_t>(i)]);
        ys->set(key, m_yvalues[static_cast<size_t>(i)]);
    }
    dictionary->set(QStringLiteral("xvalues"), xs);
    dictionary->set(QStringLiteral("yvalues"), ys);
    return dictionary;
}

std::optional<DataSet> DataSet::fromDictionary(const xml::Dictionary& dictionary)
{
    const auto colour = valueAs<xml::Colour>(dictionary, QStringLiteral("lineCol"));
    const auto name = valueAs<QString>(dictionary, QStringLiteral("name"));
    const auto xs = valueAs<xml::DictionaryPtr>(dictionary, QStringLiteral("xvalues"));
    const auto ys = valueAs<xml::DictionaryPtr>(dictionary, QStringLiteral("yvalues"));
    // The pointers inside the optionals are tested too, as both are dereferenced below.
    if (!colour || !name || !xs || !ys || !*xs || !*ys || (*xs)->count() > kMaxPoints)
        return std::nullopt;
    DataSet set;
    set.m_lineCol = colour->packed;
    set.setName(*name);
    // The x count drives the loop: x keys "0" and "2" give 2, so "1" is looked up and its absence
    // rejects the whole set. Surplus y entries are not read.
    for (int i = 0; i < (*xs)->count(); ++i) {
        const QString key = QString::number(i);
        const auto x = numberAt(**xs, key);
        const auto y = numberAt(**ys, key);
        if (!x || !y)
            return std::nullopt;
        set.addValue(*x, *y);
    }
    return set;
}

}  // namespace zentyr::ui::graph
