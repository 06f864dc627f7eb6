#pragma once
// The context menu of the editing area: its own editing commands first; other features add their
// items with one call each where the menu is built (TMemo::contextMenuEvent). Each access key is
// given once in the whole menu; the editing items keep the letters of Qt's own menus.

class QMenu;
class TMemo;

void addEditingMenu(QMenu &menu, TMemo &memo);
