#pragma once
// The editing area's font as the user chose it: the designed one or the system's fixed-width one
// (PrefFonteFixa) at the same size, and the zoom, remembered across runs.

class PreferenceActions;
class TMemo;

// Applies the choices read at start and keeps the area and the file on the user's later ones.
void setupEditorFont(TMemo &memo, PreferenceActions &preferences);
