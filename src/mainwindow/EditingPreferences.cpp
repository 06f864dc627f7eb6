/*
 * Ties three named preferences to the memo's setters; the lambdas hold the memo by reference, so
 * it must outlive their calls.
 */
#include "mainwindow/EditingPreferences.h"

#include "mainwindow/Memo.h"
#include "mainwindow/PreferenceActions.h"

void followEditingPreferences(TMemo &memo, PreferenceActions &preferences)
{
    preferences.follow("PrefNumerosLinha", [&memo](bool on) { memo.setLineNumbersShown(on); });
    preferences.follow("PrefRecuoAutomatico", [&memo](bool on) { memo.setAutoIndent(on); });
    preferences.follow("PrefTabRecua", [&memo](bool on) { memo.setTabIndents(on); });
}
