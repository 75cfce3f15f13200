#pragma once
// Declaration texts ("ReadLuminance\t( ByRef lum As Double ) As Integer") compared the way the
// framework compares them: runs of blanks and tabs are one separator, blanks beside "(", ")"
// and "," do not count, and only the member's own name keeps its letter case.
#include <string>
#include <string_view>

namespace zentyr::plugin {

std::string normaliseDeclaration(std::string_view declaration);
// The member name: the first word, before any "(" or blank.
std::string declarationName(std::string_view declaration);

// "kNoSensor = 0" → name and value; false when the text has no integer value.
bool parseConstant(std::string_view declaration, std::string& name, long long& value);

}  // namespace zentyr::plugin
