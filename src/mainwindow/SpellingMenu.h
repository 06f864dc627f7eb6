#pragma once
// Spelling in the main window: the preference "Verificação &ortográfica" that turns it on, and the
// context menu's items on a misspelt word (suggestions, Ignorar, Adicionar ao dicionário).

#include <QtGlobal>

class CommonDialogs;
class PreferenceActions;
class QMenu;
class SpellingChecker;
class TMemo;

// Makes the checker of `memo`, following the preference PrefOrtografia; a box tells the user
// who turns it on that no dictionary is installed, when none is.
SpellingChecker *setupSpelling(TMemo &memo, PreferenceActions &preferences, CommonDialogs &dialogs);

// On a misspelt word at `pos`: up to eight suggestions ("&1 palavra", the digits but 5, which the
// menu gives to another item), "Ig&norar", "Adici&onar ao dicionário" and a separator; nothing
// elsewhere.
void addSpellingMenu(QMenu &menu, SpellingChecker &checker, qsizetype pos);
