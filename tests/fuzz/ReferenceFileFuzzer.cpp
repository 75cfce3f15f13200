// Any bytes as a colour-accuracy reference file: every patch kept has a name of word characters
// and three finite numbers, and names and values stay index-aligned; the line that stops the
// reading leaves the patches before it.
#include "zentyrcalqorvel/analyses/ReferenceFile.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that reads past the end are caught.
    std::vector<char> input(data, data + size);
    const QByteArray bytes = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));
    const zentyr::qorvel::ReferencePatches patches = zentyr::qorvel::readReferenceText(bytes);
    check(size_t(patches.names.size()) == patches.lab.size());
    static const QRegularExpression name(QStringLiteral(R"(^\w+$)"));
    for (qsizetype i = 0; i < patches.names.size(); ++i) {
        check(name.match(patches.names[i]).hasMatch());
        const auto& lab = patches.lab[size_t(i)];
        check(std::isfinite(lab.L) && std::isfinite(lab.a) && std::isfinite(lab.b));
    }
    return 0;
}
