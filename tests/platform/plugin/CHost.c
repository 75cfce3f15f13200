/* A host in plain C, written from platform/plugin/README.md alone (it includes no header of
 * ours): it loads the modules named on its command line, refuses one of another interface
 * version, lists what each registers, checks that every structure a declaration names is
 * registered by some module, and calls Lutorix's Kelvin2XYZ. Exit status 0 when all holds.
 *
 * Usage: CHost lutorix.so photrix.so old-version.so */
#include <ctype.h>
#include <dlfcn.h>
#include <math.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* The records, as the README's tables lay them out. */
typedef struct {
    void* function;
    const char* declaration;
    uint32_t attributes;
} Method;
typedef struct {
    const char* name;
    const char* type;
    void* getter;
    void* setter;
} Property;
typedef struct {
    const char* declaration;
} Constant;
typedef struct {
    const char* name;
    const char* const* fields;
    uint32_t fieldCount;
    uint32_t size;
} Structure;
typedef struct {
    uint32_t version;
    const char* name;
    const char* superName;
    uint32_t dataSize;
    void (*constructor)(void* self);
    void (*destructor)(void* self);
    const Property* properties;
    uint32_t propertyCount;
    const Method* methods;
    uint32_t methodCount;
    const Constant* constants;
    uint32_t constantCount;
} Class;
typedef void* (*Resolver)(const char* name);
typedef struct {
    uint32_t interfaceVersion;
    const char* name;
    void (*load)(void* host, Resolver resolver);
} Module;

enum { kInterfaceVersion = 13, kMaxEntries = 1024 };

/* What the modules registered: the records stay valid for the process, so pointers suffice. */
static const Class* classes[kMaxEntries];
static int classCount;
static const Method* globals[kMaxEntries];
static int globalCount;
static const Structure* structures[kMaxEntries];
static int structureCount;
static int failures;

static void fail(const char* what, const char* detail)
{
    fprintf(stderr, "FAILED: %s %s\n", what, detail ? detail : "");
    ++failures;
}

static void registerClass(void* host, const Class* definition)
{
    (void)host;
    if (definition->version != kInterfaceVersion)
        fail("class of another version:", definition->name);
    if (classCount < kMaxEntries)
        classes[classCount++] = definition;
}

static void registerMethod(void* host, const Method* definition)
{
    (void)host;
    if (globalCount < kMaxEntries)
        globals[globalCount++] = definition;
}

static void registerStructure(void* host, const Structure* definition)
{
    (void)host;
    if (structureCount < kMaxEntries)
        structures[structureCount++] = definition;
}

/* Declarations compare with runs of blanks as one, no blanks beside "(", ")" and ",", and
 * letter case ignored but in the member's own name (the first word). */
static void normalise(const char* in, char* out, size_t size)
{
    size_t n = 0;
    bool inName = true, pendingBlank = false;
    for (const char* p = in; *p && n + 2 < size; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t') {
            inName = false;
            pendingBlank = n > 0;
            continue;
        }
        const bool separator = c == '(' || c == ')' || c == ',';
        if (separator)
            inName = false;
        if (pendingBlank && !separator && n > 0 && out[n - 1] != '(' && out[n - 1] != ',')
            out[n++] = ' ';
        pendingBlank = false;
        out[n++] = inName ? c : (char)tolower((unsigned char)c);
    }
    out[n] = '\0';
}

static void* loadGlobalMethod(void* host, const char* declaration)
{
    (void)host;
    char wanted[1024], candidate[1024];
    normalise(declaration, wanted, sizeof wanted);
    for (int i = 0; i < globalCount; ++i) {
        normalise(globals[i]->declaration, candidate, sizeof candidate);
        if (strcmp(wanted, candidate) == 0)
            return globals[i]->function;
    }
    return NULL;
}

/* Only what this host needs; the modules skip every call the resolver answers with NULL. */
static void* resolve(const char* name)
{
    if (strcmp(name, "RegisterClass") == 0)
        return (void*)&registerClass;
    if (strcmp(name, "RegisterMethod") == 0)
        return (void*)&registerMethod;
    if (strcmp(name, "RegisterStructure") == 0)
        return (void*)&registerStructure;
    if (strcmp(name, "LoadGlobalMethod") == 0)
        return (void*)&loadGlobalMethod;
    return NULL;
}

static const Module* openModule(const char* path)
{
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fail("cannot open", dlerror());
        return NULL;
    }
    const Module* module = (const Module*)dlsym(library, "ZentyrPluginModule");
    if (!module)
        fail("no ZentyrPluginModule in", path);
    return module;
}

static bool isBuiltInType(const char* type, size_t length)
{
    static const char* const builtIn[] = {"integer", "int32",   "uinteger", "uint32", "int16", "uint8",
                                          "double",  "boolean", "string",   "object", "ptr"};
    for (size_t i = 0; i < sizeof builtIn / sizeof builtIn[0]; ++i)
        if (strlen(builtIn[i]) == length && strncasecmp(builtIn[i], type, length) == 0)
            return true;
    return false;
}

static bool isKnownType(const char* type, size_t length)
{
    if (isBuiltInType(type, length))
        return true;
    for (int i = 0; i < classCount; ++i)
        if (strlen(classes[i]->name) == length && strncmp(classes[i]->name, type, length) == 0)
            return true;
    for (int i = 0; i < structureCount; ++i)
        if (strlen(structures[i]->name) == length && strncmp(structures[i]->name, type, length) == 0)
            return true;
    return false;
}

/* Every "As Type" of the declaration names a built-in type, a class or a registered structure. */
static void checkTypes(const char* declaration)
{
    for (const char* p = declaration; *p; ++p) {
        if (!((p[0] == ' ' || p[0] == '\t') && (p[1] == 'A' || p[1] == 'a') && (p[2] == 's' || p[2] == 'S') &&
              (p[3] == ' ' || p[3] == '\t')))
            continue;
        const char* type = p + 4;
        while (*type == ' ' || *type == '\t')
            ++type;
        size_t length = 0;
        while (type[length] && (isalnum((unsigned char)type[length]) || type[length] == '_'))
            ++length;
        if (!isKnownType(type, length)) {
            char name[128];
            snprintf(name, sizeof name, "%.*s in \"%s\"", (int)length, type, declaration);
            fail("unknown type", name);
        }
    }
}

static void listAndCheck(void)
{
    for (int i = 0; i < structureCount; ++i)
        printf("structure %s: %u fields, %u bytes\n", structures[i]->name, structures[i]->fieldCount,
               structures[i]->size);
    for (int i = 0; i < classCount; ++i) {
        const Class* c = classes[i];
        printf("class %s%s%s: %u methods, %u properties, %u constants\n", c->name,
               c->superName && *c->superName ? " : " : "", c->superName ? c->superName : "", c->methodCount,
               c->propertyCount, c->constantCount);
        for (uint32_t m = 0; m < c->methodCount; ++m) {
            printf("  %s\n", c->methods[m].declaration);
            if (!c->methods[m].function)
                fail("method without a function:", c->methods[m].declaration);
            checkTypes(c->methods[m].declaration);
        }
        for (uint32_t k = 0; k < c->propertyCount; ++k)
            printf("  property %s As %s\n", c->properties[k].name, c->properties[k].type);
        for (uint32_t k = 0; k < c->constantCount; ++k)
            if (!strchr(c->constants[k].declaration, '='))
                fail("constant without a value:", c->constants[k].declaration);
    }
    for (int i = 0; i < globalCount; ++i) {
        printf("global %s\n", globals[i]->declaration);
        checkTypes(globals[i]->declaration);
    }
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: %s lutorix.so photrix.so old-version.so\n", argv[0]);
        return 2;
    }
    static int host; /* any pointer this host likes: the modules hand it back */

    /* An older module is refused on its version alone: its load entry is never called. */
    const Module* old = openModule(argv[3]);
    if (old && old->interfaceVersion == kInterfaceVersion)
        fail("a module of another version was not told apart:", argv[3]);

    /* Photrix first: the structures it names are registered by Lutorix, loaded after it. */
    for (int i = 2; i >= 1; --i) {
        const Module* module = openModule(argv[i]);
        if (!module)
            continue;
        if (module->interfaceVersion != kInterfaceVersion) {
            fail("interface version is not 13:", argv[i]);
            continue;
        }
        const int before = classCount + globalCount;
        module->load(&host, resolve);
        printf("module %s registered %d classes and global methods\n", module->name, classCount + globalCount - before);
        if (classCount + globalCount == before)
            fail("nothing registered by", module->name);
    }
    listAndCheck();

    typedef void (*Kelvin2XYZ)(int32_t kelvin, double* x, double* y, double* z);
    const Kelvin2XYZ kelvin = (Kelvin2XYZ)loadGlobalMethod(
        &host, "Kelvin2XYZ(kelvin as integer,  ByRef X As Double, ByRef Y As Double, ByRef Z As Double)");
    if (!kelvin) {
        fail("no global method", "Kelvin2XYZ");
    } else {
        double x = 0, y = 0, z = 0;
        kelvin(6500, &x, &y, &z);
        printf("Kelvin2XYZ(6500) = %.4f %.4f %.4f\n", x, y, z);
        if (fabs(y - 1.0) > 1e-9 || fabs(x - 0.95) > 0.01 || fabs(z - 1.09) > 0.01)
            fail("Kelvin2XYZ(6500) is not D65's white", NULL);
    }
    if (failures == 0)
        printf("all checks passed\n");
    return failures == 0 ? 0 : 1;
}
