#include "platform/plugin/PluginHost.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace zentyr::plugin;

namespace {

std::string modulePath(const char* name) { return zentyr::test::binPath(name).toStdString(); }

class PluginHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto status = host.loadModule(modulePath("libzentyr_test_module.so"));
        ASSERT_TRUE(status.ok()) << status.error().message;
    }
    template <typename Fn>
    Fn global(const char* declaration)
    {
        return reinterpret_cast<Fn>(host.findGlobalMethod(declaration));
    }
    int liveNatives() { return global<int32_t (*)()>("LiveNatives() As Integer")(); }
    int destroyedNatives() { return global<int32_t (*)()>("DestroyedNatives() As Integer")(); }

    PluginHost host;
};

// The host's own callback class, as a program registers it for the plug-ins.
int g_prefsAsked = 0;
void getPrefsVal(ZPObject*, int32_t id, int32_t* value)
{
    ++g_prefsAsked;
    *value = id * 10;
}
const ZPMethodDefinition kCallbackMethods[] = {
    {reinterpret_cast<void*>(&getPrefsVal), "GetPrefsVal_\t( ID As Integer,  ByRef val As Integer )", 0},
};
const ZPClassDefinition kCallbackClass = {
    ZP_INTERFACE_VERSION, "HostCallback", nullptr, 0, nullptr, nullptr, nullptr, 0, kCallbackMethods, 1, nullptr, 0};
const ZPClassDefinition kEmptyCallbackClass = {
    ZP_INTERFACE_VERSION, "EmptyCallback", nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0};

}  // namespace

TEST_F(PluginHostTest, RegistrationOrderAndCountsAreVisible)
{
    const auto& log = host.registrations();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].kind, Registration::Kind::Structure);
    EXPECT_EQ(log[0].name, "XYZColor");
    EXPECT_EQ(log[1].kind, Registration::Kind::Class);
    EXPECT_EQ(log[1].name, "TestBase");
    EXPECT_EQ(log[1].methodCount, 3u);
    EXPECT_EQ(log[1].propertyCount, 1u);
    EXPECT_EQ(log[1].constantCount, 3u);
    EXPECT_EQ(log[2].name, "TestDerived");
    EXPECT_EQ(log[3].kind, Registration::Kind::Method);
    EXPECT_EQ(log[3].name, "LiveNatives() As Integer");
    EXPECT_EQ(log[7].name, "MakeDerived() As TestDerived");
    for (const Registration& r : log)
        EXPECT_EQ(r.module, "TestModule");
}

TEST_F(PluginHostTest, SubclassKeepsExactlyOneNativeObjectAndDestroysItOnce)
{
    const int live = liveNatives();
    const int destroyed = destroyedNatives();
    ZPObject* object = host.newInstance("TestDerived");
    ASSERT_NE(object, nullptr);
    // The base constructor's native object is gone; the subclass's is the only one.
    EXPECT_EQ(liveNatives(), live + 1);
    EXPECT_EQ(destroyedNatives(), destroyed + 1);
    Member<int32_t()> answer(host, "TestDerived", "Answer() As Integer");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer(object), 2);
    PluginHost::release(object);
    EXPECT_EQ(liveNatives(), live);
    EXPECT_EQ(destroyedNatives(), destroyed + 2);
    EXPECT_EQ(host.liveObjects(), 0);
}

TEST_F(PluginHostTest, ReferencesKeepAnObjectAlive)
{
    const int live = liveNatives();
    ObjectRef first(global<ZPObject* (*)()>("MakeDerived() As TestDerived")());
    ASSERT_TRUE(first);
    {
        ObjectRef second = first;
        EXPECT_EQ(liveNatives(), live + 1);
    }
    EXPECT_EQ(liveNatives(), live + 1);
    first = ObjectRef();
    EXPECT_EQ(liveNatives(), live);
}

TEST_F(PluginHostTest, StructuresCrossAsPlainRecords)
{
    const ZPStructureDefinition* xyz = host.findStructure("XYZColor");
    ASSERT_NE(xyz, nullptr);
    EXPECT_EQ(xyz->size, 24u);
    ObjectRef object(host.newInstance("TestBase"));
    Member<double(const double*, int32_t)> sumY(host, "TestBase", "SumY( samples As Ptr, count As Integer ) As Double");
    ASSERT_TRUE(sumY);
    const double samples[] = {1, 10, 100, 2, 20, 200, 3, 30, 300};
    EXPECT_DOUBLE_EQ(sumY(object.get(), samples, 3), 60.0);
}

TEST_F(PluginHostTest, MembersPropertiesConstantsAndStrings)
{
    // Registered with tabs, asked for with single blanks and other keyword case.
    EXPECT_NE(host.findMethod("TestBase", "Answer () as integer"), nullptr);
    EXPECT_EQ(host.findMethod("TestBase", "Answer( x As Integer ) As Integer"), nullptr);
    // Inherited members are found through the subclass.
    EXPECT_NE(host.findMethod("TestDerived", "Describe( ByRef text As String )"), nullptr);

    long long value = 0;
    ASSERT_TRUE(host.constant("TestDerived", "kNegative", value));
    EXPECT_EQ(value, -1333);
    EXPECT_FALSE(host.constant("TestBase", "kMissing", value));

    ObjectRef object(host.newInstance("TestDerived"));
    const ZPPropertyDefinition* kind = host.findProperty("TestDerived", "mKind");
    ASSERT_NE(kind, nullptr);
    reinterpret_cast<void (*)(ZPObject*, int32_t)>(kind->setter)(object.get(), 42);
    EXPECT_EQ(reinterpret_cast<int32_t (*)(ZPObject*)>(kind->getter)(object.get()), 42);

    Member<void(ZPString**)> describe(host, "TestDerived", "Describe( ByRef text As String )");
    ZPString* slot = PluginHost::makeString("previous");  // released by the module when replaced
    describe(object.get(), &slot);
    EXPECT_EQ(PluginHost::text(slot), "base");  // kind 42 is no longer the subclass's 2
    reinterpret_cast<void (*)(ZPObject*, int32_t)>(kind->setter)(object.get(), 2);
    describe(object.get(), &slot);
    EXPECT_EQ(PluginHost::text(slot), "derived");
    PluginHost::release(slot);
    EXPECT_EQ(host.newInstance("NoSuchClass"), nullptr);
}

TEST_F(PluginHostTest, HostCallbackMethodsAreFoundByDeclarationOrDefault)
{
    auto setCallback = global<void (*)(ZPObject*)>("SetCallback( obj As Object )");
    auto ask = global<int32_t (*)(int32_t)>("AskPreference( id As Integer ) As Integer");
    ASSERT_TRUE(setCallback && ask);

    setCallback(nullptr);
    EXPECT_EQ(ask(3), -999);  // no callback object at all

    host.registerClass(&kEmptyCallbackClass);
    ObjectRef empty(host.newInstance("EmptyCallback"));
    setCallback(empty.get());
    EXPECT_EQ(ask(3), -999);  // the object lacks the method

    host.registerClass(&kCallbackClass);
    ObjectRef callback(host.newInstance("HostCallback"));
    setCallback(callback.get());
    g_prefsAsked = 0;
    EXPECT_EQ(ask(3), 30);
    EXPECT_EQ(ask(4), 40);
    EXPECT_EQ(g_prefsAsked, 2);
    setCallback(nullptr);
}

TEST(PluginHostLoading, RefusesAnotherInterfaceVersionByName)
{
    PluginHost host;
    const std::string path = modulePath("libzentyr_test_module_v12.so");
    const auto status = host.loadModule(path);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find(path), std::string::npos);
    EXPECT_NE(status.error().message.find("version 12"), std::string::npos);
    EXPECT_NE(status.error().message.find("version 13"), std::string::npos);
    EXPECT_TRUE(host.registrations().empty());
}

TEST(PluginHostLoading, MissingModuleIsAnError)
{
    PluginHost host;
    const auto status = host.loadModule(modulePath("libnot_there.so"));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("libnot_there.so"), std::string::npos);
}

TEST(PluginHostLoading, SuiteModulesFromAFolderWithoutThemNameTheFirstMissing)
{
    PluginHost host;
    const auto status = host.loadSuiteModules("/nonexistent-plugin-folder");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("/nonexistent-plugin-folder/liblutorix.so"), std::string::npos);
    EXPECT_TRUE(host.registrations().empty());
}
