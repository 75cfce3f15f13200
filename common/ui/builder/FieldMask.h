#pragma once
// A field's entry mask ("9999.99", "999", "9.999"): at most as many digits as the mask has
// before its point, the one point, at most as many after it. Kept as a validator rather than a
// Qt input mask, which fills its places from the left and so shows 120 in "9999.99" as
// "120 .0 ".
class QObject;
class QValidator;

namespace zentyr::ui::builder {

QValidator* maskValidator(const char* mask, QObject* parent);

}  // namespace zentyr::ui::builder
