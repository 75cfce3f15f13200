/*
 * Parses the text that describes simulated faults and decides, call by call, whether one of them
 * happens now. parseFaults() splits the list and hands each item to parseOne(), which looks names
 * up in the tables below. FaultPlan::add() then settles the pipe, and fire() uses up the skip and
 * count of the fault it matches. A plan is therefore changed by being asked: the same question can
 * get another answer next time.
 */
#include "sim/colorimeter/Faults.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zentyr::sim::colorimeter {
namespace {

struct KindName {
    FaultKind kind;
    const char* name;
    Pipe defaultPipe;
};

// These names are the words accepted in the fault text as well as what faultKindName() returns. A
// kind whose pipe is Default here is not tied to one pipe.
constexpr KindName kKinds[] = {
    {FaultKind::Timeout, "timeout", Pipe::BulkIn},   {FaultKind::BadChecksum, "bad-checksum", Pipe::Default},
    {FaultKind::ShortPacket, "short", Pipe::BulkIn}, {FaultKind::ZeroLengthPacket, "zero-length", Pipe::BulkIn},
    {FaultKind::Stall, "stall", Pipe::BulkIn},       {FaultKind::Unplug, "unplug", Pipe::Default},
    {FaultKind::Busy, "busy", Pipe::Default},        {FaultKind::Access, "access", Pipe::Default},
};

constexpr std::pair<const char*, Pipe> kPipes[] = {
    {"control", Pipe::Control}, {"bulk-out", Pipe::BulkOut}, {"bulk-in", Pipe::BulkIn}};

constexpr const char* kModels[] = {"ZentyrC", "ZentyrD", "ZentyrF"};

Pipe defaultPipe(FaultKind kind)
{
    for (const auto& row : kKinds)
        if (row.kind == kind)
            return row.defaultPipe;
    return Pipe::Default;
}

std::string_view trim(std::string_view s)
{
    // The cast matters: isspace() is undefined for a negative char, which a byte above 127 can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool parseNumber(std::string_view s, int& out)
{
    int base = 10;
    // "0x81" is read as hexadecimal and gives 129. A bare "0x" stays decimal, stops at the x and
    // fails.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

// Reads [model:]kind followed by modifiers in any order: @code, /pipe, +skip, *count. For example
// "ZentyrC:stall/bulk-out+2*3" is a stall of the ZentyrC on the bulk-out pipe that lets 2 matching
// calls pass and then happens 3 times. A modifier given twice keeps the last value.
base::Result<Fault> parseOne(std::string_view text)
{
    auto bad = [&](const std::string& why) {
        return base::Result<Fault>::failure(1, "ZENTYR_SIM_FAULTS: \"" + std::string(text) + "\": " + why);
    };
    Fault fault;
    std::string_view rest = text;
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        const std::string_view model = trim(rest.substr(0, colon));
        if (std::none_of(std::begin(kModels), std::end(kModels), [&](const char* m) { return model == m; }))
            return bad("unknown model \"" + std::string(model) + "\"");
        fault.model = std::string(model);
        rest = rest.substr(colon + 1);
    }
    const auto modifiers = rest.find_first_of("@/+*");
    const std::string_view kind = trim(rest.substr(0, modifiers));
    const auto row =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return kind == k.name; });
    if (row == std::end(kKinds))
        return bad("unknown fault \"" + std::string(kind) + "\"");
    fault.kind = row->kind;
    // The rest keeps its leading tag character, which the loop takes off to learn what the value
    // means.
    rest = modifiers == std::string_view::npos ? std::string_view() : rest.substr(modifiers);
    while (!rest.empty()) {
        const char tag = rest.front();
        rest.remove_prefix(1);
        const auto next = rest.find_first_of("@/+*");
        const std::string_view value = trim(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
        if (tag == '/') {
            const auto pipe =
                std::find_if(std::begin(kPipes), std::end(kPipes), [&](const auto& p) { return value == p.first; });
            if (pipe == std::end(kPipes))
                return bad("unknown pipe \"" + std::string(value) + "\"");
            fault.pipe = pipe->second;
        } else if (tag == '*' && value == "always") {
            fault.count = Fault::kAlways;
        } else {
            int number = 0;
            // Only '*' is left for the last branch, because '/' was handled above and the search
            // stops at no other characters.
            if (!parseNumber(value, number))
                return bad("\"" + std::string(value) + "\" is not a number");
            (tag == '@' ? fault.code : tag == '+' ? fault.skip : fault.count) = number;
        }
    }
    // fire() decrements before comparing with zero, so a count of 0 would step past it instead of
    // ending the fault.
    if (fault.count == 0)
        return bad("a count of 0 never happens");
    return fault;
}

}  // namespace

const char* faultKindName(FaultKind kind)
{
    for (const auto& row : kKinds)
        if (row.kind == kind)
            return row.name;
    return "?";
}

void FaultPlan::add(Fault fault)
{
    // If the kind has no pipe of its own, the pipe stays Default, and fire() takes that as
    // matching any pipe.
    if (fault.pipe == Pipe::Default)
        fault.pipe = defaultPipe(fault.kind);
    m_faults.push_back(std::move(fault));
}

// The first fault that matches kind, pipe and code decides alone. While it is still skipping, the
// answer is false even if a later entry would match. The fault's model is not looked at here.
bool FaultPlan::fire(FaultKind kind, Pipe pipe, int code)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->kind != kind || (it->pipe != Pipe::Default && it->pipe != pipe))
            continue;
        if (it->code != Fault::kAnyCode && it->code != code)
            continue;
        if (it->skip > 0) {
            --it->skip;
            return false;
        }
        // With skip 2 and count 3, calls 1 and 2 pass, calls 3 to 5 fire, and the fifth removes
        // the entry. Erasing invalidates the iterator, so the loop must not go on after it.
        if (it->count != Fault::kAlways && --it->count == 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

base::Result<std::vector<Fault>> parseFaults(std::string_view text)
{
    std::vector<Fault> faults;
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view item = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Empty items are allowed, so a trailing ';' or a doubled one does no harm.
        if (item.empty())
            continue;
        auto fault = parseOne(item);
        // One bad item fails the whole list; the faults parsed before it are dropped.
        if (!fault)
            return fault.error();
        faults.push_back(std::move(fault).value());
    }
    return faults;
}

}  // namespace zentyr::sim::colorimeter
