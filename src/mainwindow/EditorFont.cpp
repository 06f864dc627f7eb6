/*
 * Derives the memo's font and zoom from the preferences and writes later zoom changes back.
 */
#include "mainwindow/EditorFont.h"

#include "core/Preferences.h"
#include "mainwindow/Memo.h"
#include "mainwindow/PreferenceActions.h"

#include <QFontDatabase>

static_assert(Preferences::kLeastZoom == editor::TextArea::kLeastZoom
              && Preferences::kMostZoom == editor::TextArea::kMostZoom);

namespace {

QFont fixedWidth(const QFont &designed)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFont's pixelSize() is -1 when the size was set in points, so the size is copied in the unit
    // the designed font uses.
    if (designed.pixelSize() > 0)
        font.setPixelSize(designed.pixelSize());
    else
        font.setPointSizeF(designed.pointSizeF());
    return font;
}

} // namespace

void setupEditorFont(TMemo &memo, PreferenceActions &preferences)
{
    // Read before follow(), whose callback replaces the base font: switching off needs the
    // designed one.
    const QFont designed = memo.baseFont();
    preferences.follow("PrefFonteFixa", [&memo, designed](bool on) {
        memo.setBaseFont(on ? fixedWidth(designed) : designed);
    });
    memo.setZoom(preferences.file().number(Preferences::kZoomKey).value_or(100));
    QObject::connect(&memo, &editor::TextArea::zoomChanged, &preferences,
                     [&preferences](int percent) { preferences.keepNumber(Preferences::kZoomKey, percent); });
}
