<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- German for the report reading tests: the gamut element's name and two section titles. -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Qorvel_Strings1.kXMLGamutElementName">
        <source>gamut</source>
        <translation>farbumfang</translation>
    </message>
    <message id="Qorvel_Strings1.kGamut">
        <source>Gamut</source>
        <translation>Farbumfang</translation>
    </message>
    <message id="Qorvel_Strings1.kMonitorRating">
        <source>Monitor Rating</source>
        <translation>Bildschirmbewertung</translation>
    </message>
</context>
</TS>
