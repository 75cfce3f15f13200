<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Japanese for the main window's tests: the language code alone. -->
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="globals.kLanguage">
        <source>ENU</source>
        <translation>JPN</translation>
    </message>
</context>
</TS>
