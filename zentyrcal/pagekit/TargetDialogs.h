#pragma once
// The dialogs behind the target popups' "Other..." rows, as one service: the real windows
// (CustomValueDialogs.h, CustomColorTemperatureDialog.h) or, in tests, answers from a script.
#include "common/plugins/GammaTarget.h"

#include <QString>

#include <deque>
#include <vector>

namespace zentyr::pages {

struct CustomValueAnswer {
    int result = 2;    // 1 OK, 2 Cancel
    double value = 0;  // the entry after OK; the value passed in after Cancel
};

class TargetDialogs {
public:
    static constexpr int kOK = 1, kCancel = 2;
    virtual ~TargetDialogs() = default;

    // CustomGammaDialog.DoModal with the current target gamma, then GetValue.
    virtual CustomValueAnswer customGamma(double gamma) = 0;
    // CustomLuminanceDialog.DoModal with the target white luminance (-1: none set).
    virtual CustomValueAnswer customLuminance(double luminance) = 0;
    // CustomColorTemperatureDialog.DoModal: the dialog itself leaves the entered white in the
    // display object after OK and the white it found after Cancel.
    virtual int customWhitePoint(plugins::IGammaTarget& gamma) = 0;
};

// Answers from a queue, each request recorded; an unexpected request answers Cancel and is
// noted in problems().
class ScriptedTargetDialogs : public TargetDialogs {
public:
    enum class Kind { Gamma, Luminance, WhitePoint };
    struct Answer {
        Kind kind = Kind::Gamma;
        int result = kCancel;
        double value = 0;  // gamma or luminance after OK
        int32_t code = 0;  // white point after OK: a kelvin code, or 0 with white
        colour::XYZColor white{};
    };
    struct Request {
        Kind kind;
        double value = 0;  // the value passed in
        int32_t code = 0;  // the white point found
        colour::XYZColor white{};
    };

    static Answer gammaOK(double value) { return {Kind::Gamma, kOK, value}; }
    static Answer luminanceOK(double value) { return {Kind::Luminance, kOK, value}; }
    static Answer whiteKelvinOK(int32_t kelvin) { return {Kind::WhitePoint, kOK, 0, kelvin}; }
    static Answer whiteChromaticityOK(double x, double y) { return {Kind::WhitePoint, kOK, 0, 0, {x, y, 1 - x - y}}; }
    static Answer cancel(Kind kind) { return {kind, kCancel}; }

    void enqueue(Answer answer) { m_answers.push_back(answer); }

    CustomValueAnswer customGamma(double gamma) override;
    CustomValueAnswer customLuminance(double luminance) override;
    int customWhitePoint(plugins::IGammaTarget& gamma) override;

    const std::vector<Request>& requests() const { return m_requests; }
    const std::vector<QString>& problems() const { return m_problems; }
    int pendingAnswers() const { return int(m_answers.size()); }

private:
    Answer next(Kind kind);
    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
    std::vector<QString> m_problems;
};

}  // namespace zentyr::pages
