#pragma once
// Whether a display's profile is one the soft proof can use (a display profile with a vcgt
// tag) and whether it is one of ours that the tuning may rewrite (also our maker's mark in the
// copyright and our private tag "TCPt"). Read from the file at every call; a file the reader
// cannot open answers false to both.
#include <QByteArray>
#include <QString>

namespace zentyr::app {

struct ProfileMarks {
    bool readable = false;
    bool displayClass = false;  // device class "mntr"
    bool vcgt = false;
    bool makersMark = false;  // "Orvanta" in the copyright text, in any case
    bool privateTag = false;  // "TCPt"

    bool proofable() const { return readable && vcgt && displayClass; }
    bool tuneable() const { return proofable() && makersMark && privateTag; }
};

ProfileMarks profileMarks(const QByteArray& profileBytes);
// Empty or unreadable paths answer no marks.
ProfileMarks profileMarksOfFile(const QString& path);

}  // namespace zentyr::app
