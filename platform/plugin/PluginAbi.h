/* The plug-in interface between a host program and a plug-in module (C ABI).
 *
 * A module exports one symbol, `ZentyrPluginModule`, a ZPModule record. The host reads its
 * interface version, refuses a module whose version differs from its own, and then calls the
 * module's load entry with a resolver. Everything else goes through host functions that the
 * module asks the resolver for by name (see ZP_FN_* below); a name the host does not supply
 * resolves to NULL and the module must treat the call as skipped.
 *
 * See README.md beside this file for ownership rules and calling conventions. */
#ifndef ZENTYR_PLUGIN_ABI_H
#define ZENTYR_PLUGIN_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZP_INTERFACE_VERSION 13

typedef struct ZPObject ZPObject; /**< a host object (reference counted) */
typedef struct ZPString ZPString; /**< a host string (reference counted bytes) */

/** Encodings of ZPString. */
enum { ZP_ENCODING_NONE = 0, ZP_ENCODING_UTF8 = 0x08000100 };

/** A method: `function`'s C signature follows its declaration (README.md); a class method
 *  takes its ZPObject* first, a global method does not. */
typedef struct ZPMethodDefinition {
    void* function;
    const char* declaration; /**< e.g. "ReadLuminance( ByRef lum As Double ) As Integer" */
    uint32_t attributes;
} ZPMethodDefinition;

/** An Integer property: getter int32_t(ZPObject*), setter void(ZPObject*, int32_t). */
typedef struct ZPPropertyDefinition {
    const char* name;
    const char* type; /**< "Integer" */
    void* getter;
    void* setter;
} ZPPropertyDefinition;

/** A constant, as the text "name = value". */
typedef struct ZPConstantDefinition {
    const char* declaration;
} ZPConstantDefinition;

/** A structure: fields as declarations ("X As Double"), laid out as C would lay them out. */
typedef struct ZPStructureDefinition {
    const char* name;
    const char* const* fields;
    uint32_t fieldCount;
    uint32_t size; /**< bytes; XYZColor is 24 */
} ZPStructureDefinition;

typedef void (*ZPConstructor)(ZPObject* self);
typedef void (*ZPDestructor)(ZPObject* self);

/** A class. Every class in an object's chain gets its own block of `dataSize` bytes,
 *  zero-filled, found with ZP_FN_OBJECT_DATA. Constructors run base first, destructors
 *  derived first. */
typedef struct ZPClassDefinition {
    uint32_t version; /**< ZP_INTERFACE_VERSION */
    const char* name;
    const char* superName; /**< NULL or "" for none */
    uint32_t dataSize;
    ZPConstructor constructor;
    ZPDestructor destructor;
    const ZPPropertyDefinition* properties;
    uint32_t propertyCount;
    const ZPMethodDefinition* methods;
    uint32_t methodCount;
    const ZPConstantDefinition* constants;
    uint32_t constantCount;
} ZPClassDefinition;

/** Looks up a host function by name; NULL when the host has none of that name. */
typedef void* (*ZPResolver)(const char* name);

/** The host that loads a module; host functions that concern no object take it first. */
typedef struct ZPHost ZPHost;

/** The module's one export. */
typedef struct ZPModule {
    uint32_t interfaceVersion;
    const char* name;
    void (*load)(ZPHost* host, ZPResolver resolver);
} ZPModule;

/* Host functions, by resolver name, with their signatures. */
#define ZP_FN_REGISTER_CLASS "RegisterClass"         /* void (ZPHost*, const ZPClassDefinition*) */
#define ZP_FN_REGISTER_METHOD "RegisterMethod"       /* void (ZPHost*, const ZPMethodDefinition*) */
#define ZP_FN_REGISTER_STRUCTURE "RegisterStructure" /* void (ZPHost*, const ZPStructureDefinition*) */
#define ZP_FN_OBJECT_DATA "ObjectData"               /* void* (ZPObject*, const ZPClassDefinition*) */
#define ZP_FN_NEW_INSTANCE                                                                                             \
    "NewInstance" /* ZPObject* (ZPHost*, const char* className): one reference, NULL for an unknown class */
#define ZP_FN_LOCK_OBJECT "LockObject"     /* void (ZPObject*) */
#define ZP_FN_UNLOCK_OBJECT "UnlockObject" /* void (ZPObject*) */
#define ZP_FN_BUILD_STRING                                                                                             \
    "BuildString"                      /* ZPString* (const char*, uint32_t length, uint32_t encoding): one reference */
#define ZP_FN_STRING_TEXT "StringText" /* const char* (ZPString*): zero-terminated, "" for NULL */
#define ZP_FN_STRING_LENGTH "StringLength" /* uint32_t (ZPString*): bytes */
#define ZP_FN_LOCK_STRING "LockString"     /* void (ZPString*) */
#define ZP_FN_UNLOCK_STRING "UnlockString" /* void (ZPString*) */
#define ZP_FN_LOAD_OBJECT_METHOD                                                                                       \
    "LoadObjectMethod"                              /* void* (ZPObject*, const char* declaration): NULL when missing   \
                                                     */
#define ZP_FN_LOAD_GLOBAL_METHOD "LoadGlobalMethod" /* void* (ZPHost*, const char* declaration): NULL when missing */

#ifdef __cplusplus
}
#endif

#endif
