#pragma once
// The one way a window names its controls. In the class:
//     ZENTYR_CONTROL(QLabel, PromptText)         // QLabel* PromptText() const
//     ZENTYR_CONTROL_ARRAY(QCheckBox, Selected)  // QCheckBox* Selected(int index) const
// and, where the header only declares an accessor, in the source:
//     ZENTYR_CONTROL_OF(Dialog, QLabel, PromptText)
//     ZENTYR_CONTROL_ARRAY_OF(Dialog, QCheckBox, Selected)
// An accessor asks `controlLookup(m_controls)`: by default the table the build handed back,
// with null for a missing control or one of another class. A window that means something else
// declares a member of that name returning its own `ControlLookup`: one that throws on a
// fault, or one that looks among the window's children while the build still runs.
#include "common/ui/builder/ControlTable.h"

#include <QList>
#include <QObject>
#include <QStringView>

#include <cstddef>

namespace zentyr::ui::builder {

enum class ControlFault { Missing, OtherClass };
// Throws the window's error for a fault; where it returns (or there is none), the accessor
// yields null.
using ControlFaultPolicy = void (*)(ControlFault fault, QStringView name);

class ControlLookup {
public:
    ControlLookup(const ControlTable& table, ControlFaultPolicy onFault = nullptr)  // implicit: a table is a lookup
        : m_table(&table), m_onFault(onFault)
    {
    }
    // The window's descendants of that name and index, in Qt's search order: the first of the
    // class asked for is the control.
    static ControlLookup amongChildren(const QObject& window, ControlFaultPolicy onFault = nullptr)
    {
        ControlLookup lookup;
        lookup.m_window = &window;
        lookup.m_onFault = onFault;
        return lookup;
    }

    template <class T>
    T* get(QStringView name, int index = -1) const
    {
        if (m_window) {
            const QList<QObject*> found = children(name, index);
            for (QObject* candidate : found)
                if (T* typed = as<T>(candidate))
                    return typed;
            return fault(found.isEmpty() ? ControlFault::Missing : ControlFault::OtherClass, name);
        }
        QObject* object = m_table->object(name, index);
        if (!object)
            return fault(ControlFault::Missing, name);
        T* typed = as<T>(object);
        return typed ? typed : fault(ControlFault::OtherClass, name);
    }

private:
    ControlLookup() = default;
    // Some control classes carry no meta-object of their own (the help-on-hover ones).
    template <class T>
    static T* as(QObject* object)
    {
        if constexpr (QtPrivate::HasQ_OBJECT_Macro<T>::Value)
            return qobject_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
    QList<QObject*> children(QStringView name, int index) const;
    std::nullptr_t fault(ControlFault fault, QStringView name) const;

    const ControlTable* m_table = nullptr;
    const QObject* m_window = nullptr;
    ControlFaultPolicy m_onFault = nullptr;
};

// The default lookup, found through the table's namespace by every window that declares none.
inline ControlLookup controlLookup(const ControlTable& table) { return ControlLookup(table); }

}  // namespace zentyr::ui::builder

#define ZENTYR_CONTROL(Type, Name)                                                                                     \
    Type* Name() const { return controlLookup(m_controls).template get<Type>(u"" #Name); }
#define ZENTYR_CONTROL_ARRAY(Type, Name)                                                                               \
    Type* Name(int index) const { return controlLookup(m_controls).template get<Type>(u"" #Name, index); }
#define ZENTYR_CONTROL_OF(Class, Type, Name)                                                                           \
    Type* Class::Name() const { return controlLookup(m_controls).template get<Type>(u"" #Name); }
#define ZENTYR_CONTROL_ARRAY_OF(Class, Type, Name)                                                                     \
    Type* Class::Name(int index) const { return controlLookup(m_controls).template get<Type>(u"" #Name, index); }
