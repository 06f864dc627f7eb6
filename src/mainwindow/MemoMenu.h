#pragma once
// The context menu of the editing area: its own editing commands first; other features add their
// items with one call each where the menu is built (TMemo::contextMenuEvent).

class QMenu;
class TMemo;

void addEditingMenu(QMenu &menu, TMemo &memo);
