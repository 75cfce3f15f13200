/*
 * Reduces declaration texts to one comparable form and reads names and integer constants out of
 * them. The functions are plain character scans that share no state.
 */
#include "platform/plugin/Declaration.h"

#include <cctype>
#include <charconv>

namespace zentyr::plugin {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isPunct(char c) { return c == '(' || c == ')' || c == ','; }

}  // namespace

std::string normaliseDeclaration(std::string_view text)
{
    // Collapse blanks, drop those beside punctuation and at both ends.
    std::string collapsed;
    // A blank is only remembered until the next kept character shows whether it separates two
    // words, so a trailing one is never written. "Get\t( ByRef X As Double )" becomes "Get(byref x
    // as double)".
    bool pendingBlank = false;
    for (char c : text) {
        if (isBlank(c) || c == '\r' || c == '\n') {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && !collapsed.empty() && !isPunct(c) && !isPunct(collapsed.back()))
            collapsed += ' ';
        pendingBlank = false;
        collapsed += c;
    }
    // Fold case after the member name.
    size_t nameEnd = 0;
    while (nameEnd < collapsed.size() && collapsed[nameEnd] != ' ' && !isPunct(collapsed[nameEnd]))
        ++nameEnd;
    // The cast to unsigned char matters: std::tolower is undefined for negative values.
    for (size_t i = nameEnd; i < collapsed.size(); ++i)
        collapsed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(collapsed[i])));
    return collapsed;
}

std::string declarationName(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    size_t end = start;
    // Stopping at "=" as well makes "kA=1" yield "kA".
    while (end < text.size() && !isBlank(text[end]) && !isPunct(text[end]) && text[end] != '=')
        ++end;
    return std::string(text.substr(start, end - start));
}

bool parseConstant(std::string_view text, std::string& name, long long& value)
{
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return false;
    name = declarationName(text.substr(0, equals));
    std::string_view rest = text.substr(equals + 1);
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    // std::from_chars skips no leading blanks, hence the trimming, and ptr must reach the end, so
    // "12x" fails. Once an "=" is found, name is overwritten even when the result is false.
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return !name.empty() && ec == std::errc() && ptr == rest.data() + rest.size();
}

}  // namespace zentyr::plugin
