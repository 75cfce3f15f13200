/*
 * Lets a test write a target or curve file through the plugin host: a new target object is given
 * the path as its file spec, then the library method found by its declaration is called on the
 * gamma object with it. The two declarations differ only in the method's name, so one function
 * serves both.
 */
#pragma once
// Target and curve files written by the calibration library from a display object's current
// target, at a POSIX path (path style 0).
#include "common/plugins/PluginDeclarations.h"
#include "platform/plugin/PluginHost.h"

#include <gtest/gtest.h>

#include <QString>

namespace zentyr::pages::test {

inline constexpr char kSaveTargetFile[] = "SaveTargetFile( target As CTintaraTarget ) As Integer";
inline constexpr char kSaveCurveFile[] = "SaveCurveFile( target As CTintaraTarget ) As Integer";

inline void writeWithLibrary(plugin::PluginHost& host, const plugin::ObjectRef& gamma, const char* declaration,
                             const QString& path)
{
    namespace d = plugins::declarations;
    const plugin::ObjectRef file(host.newInstance(d::kTintaraTargetClass));
    const plugin::Member<void(ZPString*, int32_t)> setSpec(host, d::kTintaraTargetClass, d::kSetFSSpec);
    const auto save = reinterpret_cast<int32_t (*)(ZPObject*, ZPObject*)>(host.findMethod(gamma.get(), declaration));
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(file && setSpec && save);
    const QByteArray posix = path.toUtf8();
    const plugin::StringRef spec(std::string_view(posix.constData(), size_t(posix.size())));
    setSpec(file.get(), spec.get(), 0);
    ASSERT_EQ(save(gamma.get(), file.get()), 0) << path.toStdString();
}

}  // namespace zentyr::pages::test
