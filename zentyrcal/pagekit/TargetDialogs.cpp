/*
 * Plays queued answers in place of real dialogs. Each call records its request first, then takes
 * the front answer if its kind matches.
 */
#include "zentyrcal/pagekit/TargetDialogs.h"

namespace zentyr::pages {

ScriptedTargetDialogs::Answer ScriptedTargetDialogs::next(Kind kind)
{
    // A front answer of another kind stays queued, so further requests also cancel until one of
    // that kind comes.
    if (m_answers.empty() || m_answers.front().kind != kind) {
        m_problems.push_back(QStringLiteral("no scripted answer for dialog %1").arg(int(kind)));
        return cancel(kind);
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

CustomValueAnswer ScriptedTargetDialogs::customGamma(double gamma)
{
    m_requests.push_back({Kind::Gamma, gamma});
    const Answer answer = next(Kind::Gamma);
    return {answer.result, answer.result == kOK ? answer.value : gamma};
}

CustomValueAnswer ScriptedTargetDialogs::customLuminance(double luminance)
{
    m_requests.push_back({Kind::Luminance, luminance});
    const Answer answer = next(Kind::Luminance);
    return {answer.result, answer.result == kOK ? answer.value : luminance};
}

int ScriptedTargetDialogs::customWhitePoint(plugins::IGammaTarget& gamma)
{
    // Read before the answer is applied, since Cancel has to put back both the code and the white.
    const int32_t savedCode = gamma.GetTargetKelvin();
    const colour::XYZColor savedWhite = gamma.GetTargetWhitePoint();
    m_requests.push_back({Kind::WhitePoint, 0, savedCode, savedWhite});
    const Answer answer = next(Kind::WhitePoint);
    // What the real dialog leaves behind: the entry after OK, the saved white after Cancel.
    if (answer.result == kOK) {
        // Code 0 means the white itself counts: whiteChromaticityOK(0.25, 0.25) sets 0.25, 0.25,
        // 0.5, while whiteKelvinOK(5000) sets the code 5000.
        if (answer.code == 0)
            gamma.SetTargetWhitePoint(answer.white);
        else
            gamma.SetTargetWhitePoint(answer.code);
    } else {
        gamma.SetTargetWhitePoint(savedWhite);
        gamma.SetTargetWhitePoint(savedCode);
    }
    return answer.result;
}

}  // namespace zentyr::pages
