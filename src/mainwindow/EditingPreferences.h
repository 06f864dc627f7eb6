#pragma once
// The editing area's preferences of a code editor: line numbers, Enter that keeps the indentation,
// Tab that indents.

class PreferenceActions;
class TMemo;

// Sets each as the settings file says and follows the user's changes.
void followEditingPreferences(TMemo &memo, PreferenceActions &preferences);
