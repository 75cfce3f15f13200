#pragma once
// The tray's data file read on its own (no generated code), and the check that every .ts
// file of the tray must pass.
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace zentyr::tests {

struct TrayRecord {
    QString module;
    QString key;
    QString text;  // the English default
    QStringList placeholders;
    bool ours = false;
};

// Every record of zentyrtray.json in file order; a failed read leaves a gtest failure.
const std::vector<TrayRecord>& trayRecords();
// The same records by lookup key ("Module.Key").
const std::map<QString, TrayRecord>& trayRecordsByKey();

// What is wrong with one translation file: a message id the catalogue lacks, a choice list with
// another row count than its English default, a placeholder the translation lost. Each line
// names the file and the key. Untranslated messages (empty, unfinished, vanished) are skipped.
QStringList translationFaults(const QString& tsPath, const std::map<QString, TrayRecord>& records);

}  // namespace zentyr::tests
