#pragma once
// The framework's number masks ("#0.000", "##0.0", "-###.00", "0.000\ "):
//   0  a digit, 0 when there is none      #  a digit when there is one
//   .  the decimal point (always ".")     \x the literal character x
//   -  where a negative value's sign goes (nothing for positive values)
//   +  where the sign goes, "+" or "-"
// The integer part always shows every digit the value needs; the last fraction digit is
// rounded half away from zero. There is no grouping: "," is ignored. Other characters are
// literals. Without a sign character a negative value gets a leading "-".
#include <string>
#include <string_view>

namespace zentyr::base {

std::string formatNumber(double value, std::string_view mask);

}  // namespace zentyr::base
