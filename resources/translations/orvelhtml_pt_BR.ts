<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Brazilian Portuguese for the file dialog strings that Qt's own translation leaves in English,
     and for the font dialog's style label, whose letter Qt's translation also gives to Tamanho. -->
<TS version="2.1" language="pt_BR">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>%1 File</source>
        <comment>%1 is a file name suffix, for example txt</comment>
        <translation>Arquivo %1</translation>
    </message>
</context>
<context>
    <name>QFontDialog</name>
    <message>
        <source>Font st&amp;yle</source>
        <translation>E&amp;stilo da fonte</translation>
    </message>
</context>
</TS>
