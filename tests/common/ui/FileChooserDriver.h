#pragma once
// The framework's own file panel worked as a user works it: rows clicked by name (Ctrl held to
// add one to the selection), names typed into its name field, its action button pressed.
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::test {

class FileChooserDriver {
public:
    explicit FileChooserDriver(QFileDialog& dialog) : m_dialog(dialog) {}

    // The view the panel shows (its list or its detail view); they share one selection.
    QAbstractItemView* view() const
    {
        for (const char* name : {"listView", "treeView"})
            if (auto* view = m_dialog.findChild<QAbstractItemView*>(QLatin1String(name)); view && view->isVisible())
                return view;
        return nullptr;
    }
    // The row of a name in the folder shown, once the panel has listed it. On a loaded machine the
    // framework's panel now and then keeps a folder made just before it opened empty for good (its
    // model counts it as listed, its file gatherer idle); there a user steps up and back into it,
    // and so does the driver, once.
    QModelIndex row(const QString& name) const
    {
        QModelIndex found = listed(name, 3000);
        if (!found.isValid() && view() && view()->model()->rowCount(view()->rootIndex()) == 0) {
            const QString folder = m_dialog.directory().absolutePath();
            m_dialog.setDirectory(QFileInfo(folder).path());
            QTest::qWait(100);
            m_dialog.setDirectory(folder);
            found = listed(name, 5000);
        }
        return found;
    }
    // A click on the row, with Ctrl when it is added to what is selected.
    void click(const QString& name, bool adding = false)
    {
        const QModelIndex index = row(name);
        ASSERT_TRUE(index.isValid()) << "no row " << name.toStdString();
        QAbstractItemView* shown = view();
        shown->scrollTo(index);
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, adding ? Qt::ControlModifier : Qt::NoModifier,
                          shown->visualRect(index).center());
    }
    void type(const QString& text)
    {
        auto* name = m_dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, text);
    }
    QPushButton* action() const
    {
        auto* buttons = m_dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    }
    void pressAction()
    {
        QPushButton* button = action();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private:
    QModelIndex listed(const QString& name, int waitMs) const
    {
        QAbstractItemView* shown = view();
        if (!shown)
            return {};
        QModelIndex found;
        (void)QTest::qWaitFor(
            [&] {
                const QModelIndex root = shown->rootIndex();
                for (int r = 0; r < shown->model()->rowCount(root); ++r)
                    if (const QModelIndex index = shown->model()->index(r, 0, root); index.data().toString() == name)
                        found = index;
                return found.isValid();
            },
            waitMs);
        return found;
    }

    QFileDialog& m_dialog;
};

}  // namespace zentyr::test
