// Any bytes given to the dictionary loader: refused or loaded, never a crash; what loads
// writes out and loads again.
#include "common/xml/XMLDictionary.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zentyr::xml;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that reads past the end are caught.
    std::vector<char> input(data, data + size);
    const QByteArray bytes = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));
    const std::optional<XmlNode> document = parseXmlTree(bytes);
    auto dictionary = Dictionary::make();
    if (!document || !XMLDictionary::LoadXML(dictionary, *document))
        return 0;
    for (const bool plist : {true, false}) {
        auto again = Dictionary::make();
        if (!XMLDictionary::LoadXML(again, XMLDictionary::ExportXMLString(dictionary, plist)))
            std::abort();
    }
    return 0;
}
