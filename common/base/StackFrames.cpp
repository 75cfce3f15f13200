#include "common/base/StackFrames.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace zentyr::base {
namespace {

constexpr int kMaxFrames = 64;

struct Recorded {
    const void* object = nullptr;
    int count = 0;
    std::array<void*, kMaxFrames> frames{};
};

// The last few throws of this thread: a nested throw while one unwinds must not lose the first.
struct ThrowLog {
    std::array<Recorded, 4> entries{};
    unsigned next = 0;
};
thread_local ThrowLog t_throws;

QString demangle(const char* symbol)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString();
}

// Depth of <> () [] {} at each character, so that commas and blanks inside brackets are skipped.
int depthChange(QChar c)
{
    switch (c.unicode()) {
    case '<':
    case '(':
    case '[':
    case '{': return 1;
    case '>':
    case ')':
    case ']':
    case '}': return -1;
    default: return 0;
    }
}

QStringList splitTopLevel(const QString& text, QChar separator)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        depth += depthChange(text[i]);
        if (depth == 0 && text[i] == separator) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << text.mid(start).trimmed();
    return parts;
}

// "a::b<c>::d" as "a.b.d": the template arguments dropped, so no ">" ends an "o<...>" early.
QString dottedName(QString name)
{
    QString plain;
    int depth = 0;
    for (const QChar c : name) {
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        else if (depth == 0)
            plain += c;
    }
    plain.replace(QStringLiteral("::"), QStringLiteral("."));
    // The marks of the frame form never stand in a name of ours.
    for (const char mark : {'%', '$', '=', '*', '#'})
        plain.remove(QLatin1Char(mark));
    return plain.trimmed();
}

QString templateArgument(const QString& type)
{
    const qsizetype open = type.indexOf(QLatin1Char('<'));
    const qsizetype close = type.lastIndexOf(QLatin1Char('>'));
    if (open < 0 || close <= open)
        return {};
    return splitTopLevel(type.mid(open + 1, close - open - 1), QLatin1Char(',')).value(0);
}

QString typeCode(QString type)
{
    type = type.trimmed();
    QString prefix;
    if (type.endsWith(QLatin1String("&&"))) {
        type.chop(2);
    } else if (type.endsWith(QLatin1Char('&'))) {
        type.chop(1);
        type = type.trimmed();
        if (type.endsWith(QLatin1String(" const")))
            type.chop(6);
        else if (!type.startsWith(QLatin1String("const ")))
            prefix = QStringLiteral("&");
    }
    while (type.endsWith(QLatin1Char('*')) || type.endsWith(QLatin1String(" const")))
        type.chop(type.endsWith(QLatin1Char('*')) ? 1 : 6), type = type.trimmed();
    if (type.startsWith(QLatin1String("const ")))
        type = type.mid(6);
    type = type.trimmed();

    static const std::pair<const char*, const char*> kPlain[] = {
        {"bool", "b"},   {"char", "i1"},           {"signed char", "i1"},   {"unsigned char", "u1"},
        {"short", "i2"}, {"unsigned short", "u2"}, {"int", "i4"},           {"unsigned int", "u4"},
        {"long", "i8"},  {"long long", "i8"},      {"unsigned long", "u8"}, {"unsigned long long", "u8"},
        {"float", "f4"}, {"double", "f8"},         {"QString", "s"},        {"std::string", "s"},
        {"QColor", "c"},
    };
    for (const auto& [name, code] : kPlain)
        if (type == QLatin1String(name))
            return prefix + QLatin1String(code);
    if (type.startsWith(QLatin1String("std::__cxx11::basic_string<char")) ||
        type.startsWith(QLatin1String("std::basic_string<char")))
        return prefix + QStringLiteral("s");
    if (type.startsWith(QLatin1String("std::vector<")) || type.startsWith(QLatin1String("QList<")))
        return prefix + QStringLiteral("A1") + typeCode(templateArgument(type));
    const QString name = dottedName(type);
    return name.isEmpty() ? QString() : prefix + QStringLiteral("o<") + name + QLatin1Char('>');
}

// The functions of a module's full symbol table: dladdr knows only the exported ones, not the
// cold parts the compiler splits off (where most throws sit) nor functions of one file.
struct ModuleSymbol {
    uint64_t start = 0, size = 0;
    std::string name;
};
struct ModuleSymbols {
    bool executable = false;              // addresses absolute, not from the load base
    std::vector<ModuleSymbol> functions;  // by start
};

template <typename T>
bool readAt(std::ifstream& in, uint64_t offset, T* into, size_t count = 1)
{
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(into), std::streamsize(sizeof(T) * count));
    return bool(in);
}

ModuleSymbols readModuleSymbols(const char* file)
{
    ModuleSymbols module;
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in || !readAt(in, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum > 4096)
        return module;
    module.executable = header.e_type == ET_EXEC;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!readAt(in, header.e_shoff, sections.data(), sections.size()))
        return module;
    for (const Elf64_Shdr& table : sections) {
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= sections.size() || table.sh_entsize != sizeof(Elf64_Sym))
            continue;
        const Elf64_Shdr& names = sections[table.sh_link];
        std::vector<Elf64_Sym> symbols(table.sh_size / sizeof(Elf64_Sym));
        std::string text(names.sh_size, '\0');
        if (!readAt(in, table.sh_offset, symbols.data(), symbols.size()) ||
            !readAt(in, names.sh_offset, text.data(), text.size()))
            return module;
        for (const Elf64_Sym& symbol : symbols)
            if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_size > 0 && symbol.st_name < text.size())
                module.functions.push_back({symbol.st_value, symbol.st_size, text.c_str() + symbol.st_name});
    }
    std::sort(module.functions.begin(), module.functions.end(),
              [](const ModuleSymbol& a, const ModuleSymbol& b) { return a.start < b.start; });
    return module;
}

// The function of the module's symbol table holding the address; empty when there is none.
std::string moduleSymbol(const Dl_info& info, const void* address)
{
    static std::mutex lock;
    static std::map<std::string, ModuleSymbols> modules;
    if (!info.dli_fname || !*info.dli_fname)
        return {};
    const std::lock_guard guard(lock);
    auto found = modules.find(info.dli_fname);
    if (found == modules.end())
        found = modules.emplace(info.dli_fname, readModuleSymbols(info.dli_fname)).first;
    const ModuleSymbols& module = found->second;
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uint64_t offset = module.executable ? at : at - reinterpret_cast<uintptr_t>(info.dli_fbase);
    auto next = std::upper_bound(module.functions.begin(), module.functions.end(), offset,
                                 [](uint64_t value, const ModuleSymbol& s) { return value < s.start; });
    if (next == module.functions.begin())
        return {};
    const ModuleSymbol& candidate = *std::prev(next);
    return offset < candidate.start + candidate.size ? candidate.name : std::string();
}

QString frameText(void* address, bool returnAddress)
{
    // A return address points after the call: look up the byte before it.
    const void* lookup = returnAddress ? static_cast<const char*>(address) - 1 : address;
    Dl_info info{};
    std::string local;
    if (dladdr(lookup, &info) != 0 && !info.dli_sname) {
        local = moduleSymbol(info, lookup);
        if (!local.empty())
            info.dli_sname = local.c_str();
    }
    if (info.dli_sname) {
        const QString demangled = demangle(info.dli_sname);
        if (!demangled.isEmpty())
            if (const QString encoded = encodeSignature(demangled); !encoded.isEmpty())
                return encoded;
        QString plain = QString::fromUtf8(info.dli_sname);
        return plain.remove(QLatin1Char('%'));
    }
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(&address, 1), &std::free);
    QString text = symbols ? QString::fromUtf8(symbols.get()[0]) : QStringLiteral("[?]");
    return text.remove(QLatin1Char('%'));
}

// Where the frames of a function's caller begin among `frames`, found by the return address
// into it: a sanitizer's own backtrace can stand before the asking function, so a fixed count
// would keep a frame too many. Not found: after the first frame.
int callerIndex(void* const* frames, int count, const void* returnAddress)
{
    for (int i = 0; i < count; ++i)
        if (frames[i] == returnAddress)
            return i;
    return std::min(1, count);
}

QStringList framesOf(void* const* frames, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << frameText(frames[i], true);
    return texts;
}

}  // namespace

QString encodeSignature(const QString& demangled)
{
    QString text = demangled.trimmed();
    text.replace(QStringLiteral("(anonymous namespace)"), QStringLiteral("{anonymous}"));
    text.remove(QStringLiteral("[abi:cxx11]"));
    // " [clone .cold]" and the qualifiers after the parameters.
    if (const qsizetype clone = text.indexOf(QStringLiteral(" [clone")); clone >= 0)
        text.truncate(clone);
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const char* tail : {" const", " volatile", " &&", " &", " noexcept"})
            if (text.endsWith(QLatin1String(tail))) {
                text.chop(qsizetype(std::strlen(tail)));
                trimmed = true;
            }
    }
    if (!text.endsWith(QLatin1Char(')')))
        return {};
    // The parameter list: the last bracket group at the top level.
    int depth = 0;
    qsizetype open = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        depth -= depthChange(text[i]);
        if (depth == 0) {
            open = i;
            break;
        }
    }
    if (open <= 0)
        return {};
    const QString parameters = text.mid(open + 1, text.size() - open - 2).trimmed();
    const QString head = text.left(open).trimmed();
    // A template function's signature carries its result before the name.
    const QStringList words = splitTopLevel(head, QLatin1Char(' '));
    const QString name = dottedName(words.last());
    const QString result = words.size() > 1 ? words.mid(0, words.size() - 1).join(QLatin1Char(' ')) : QString();
    if (name.isEmpty())
        return {};
    QString codes;
    if (!parameters.isEmpty() && parameters != QLatin1String("void"))
        for (const QString& parameter : splitTopLevel(parameters, QLatin1Char(',')))
            if (parameter != QLatin1String("..."))
                codes += typeCode(parameter);
    const QString resultCode = result.isEmpty() || result == QLatin1String("void") ? QString() : typeCode(result);
    return name + QLatin1Char('%') + resultCode + QLatin1Char('%') + codes;
}

QStringList currentFrames()
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    const int first = callerIndex(frames, count, __builtin_return_address(0));
    return framesOf(frames + first, count - first);
}

QStringList thrownFrames(const void* object)
{
    const ThrowLog& log = t_throws;
    const Recorded* found = nullptr;
    for (unsigned back = 1; back <= log.entries.size() && !found; ++back) {
        const Recorded& entry = log.entries[(log.next - back) % log.entries.size()];
        if (entry.count > 0 && (object == nullptr || entry.object == object))
            found = &entry;
    }
    if (!found && object)
        return thrownFrames(nullptr);
    return found ? framesOf(found->frames.data(), found->count) : QStringList();
}

}  // namespace zentyr::base

// The runtime's throw entry: records the thrower's frames, then throws as the runtime does. (The GNU
// attribute: clang takes [[noreturn]] only on a first declaration, and cxxabi.h has that one.)
namespace __cxxabiv1 {
extern "C" __attribute__((noreturn)) void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*))
{
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    static const Throw next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    if (!next)
        std::abort();
    zentyr::base::ThrowLog& log = zentyr::base::t_throws;
    zentyr::base::Recorded& entry = log.entries[log.next++ % log.entries.size()];
    entry.object = object;
    // From the thrower out: this hook's own frame is left out.
    void* frames[zentyr::base::kMaxFrames + 1];
    const int count = backtrace(frames, zentyr::base::kMaxFrames + 1);
    const int first = zentyr::base::callerIndex(frames, count, __builtin_return_address(0));
    entry.count = std::min(count - first, zentyr::base::kMaxFrames);
    for (int i = 0; i < entry.count; ++i)
        entry.frames[static_cast<size_t>(i)] = frames[i + first];
    next(object, type, destroy);
    std::abort();  // not reached: the runtime's throw does not return
}
}  // namespace __cxxabiv1
