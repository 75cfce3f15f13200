<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Russian for the main window's tests: the language code in lower case (it is compared in
     any case) and a backlight list of five rows. -->
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="globals.kLanguage">
        <source>ENU</source>
        <translation>rus</translation>
    </message>
    <message id="wndMain.IDS_BacklightListX">
        <source>Wide LED
Standard LED
General
GB LED</source>
        <translation>Wide LED
Standard LED
General
GB LED
OLED</translation>
    </message>
</context>
</TS>
