// Any bytes as a display's name (the EDID gives it): the make and model routines never crash,
// a found maker is one of the list and is taken out of the name, the name never grows.
#include "zentyrcal/pagekit/MakeModelIdentification.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace zentyr::pages::makemodel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString name = input;
    const QString maker = ExtractManufacturer(name);
    if (!maker.isEmpty() && (!makers().contains(maker) || name.size() >= input.size()))
        std::abort();
    if (maker.isEmpty() && name != input)
        std::abort();  // no maker: the name stays as it was
    if (ParseMakeName(input) != maker)
        std::abort();
    if (ParseModelName(input).size() > input.size() || CleanDisplayName(input).size() > input.size() ||
        RemoveSequence(input).size() > input.size())
        std::abort();
    LookupManufacturer(input);
    return 0;
}
