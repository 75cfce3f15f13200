#pragma once
// Control kinds by name: the plain kinds every program has and the program's own classes,
// registered by later code (HelpPushButton, Patch, ...). A factory makes the object; the
// builder then applies the row's settings to it through the Qt class it derives from.
#include "common/ui/builder/ControlRecords.h"

#include <QHash>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace zentyr::ui::builder {

struct BuildContext;

class KindRegistry {
public:
    using Factory = std::function<QObject*(QWidget* parent, const ControlSpec& row, const BuildContext& context)>;

    // A registry holding the plain kinds.
    static KindRegistry withPlainKinds();

    void add(const QString& name, Factory factory);
    bool has(const QString& name) const { return m_factories.contains(name); }
    QObject* create(const QString& name, QWidget* parent, const ControlSpec& row, const BuildContext& context) const;

private:
    QHash<QString, Factory> m_factories;
};

}  // namespace zentyr::ui::builder
