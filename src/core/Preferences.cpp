/*
 * Keeps the one table of the editor's checkable choices and builds the settings file's keys from
 * it, so that a new row becomes a known flag of the file without a second edit.
 */
#include "core/Preferences.h"

namespace Preferences {

const std::vector<Item> &items()
{
    // Built on the first call and kept from then on, so the reference handed out stays good.
    static const std::vector<Item> rows = {
        {"PrefAreaAmpliada", "Área de edição &ampliada", "Preferencias/AreaAmpliada"},
        {"PrefNumerosLinha", "&Números de linha", "Preferencias/NumerosLinha"},
        {"PrefRecuoAutomatico", "Recuo a&utomático", "Preferencias/RecuoAutomatico"},
        {"PrefTabRecua", "&Tab recua", "Preferencias/TabRecua"},
        {"PrefFecharTags", "&Fechar tags automaticamente", "Preferencias/FecharTags"},
        {"PrefFonteFixa", "Fonte de &largura fixa", "Preferencias/FonteFixa"},
        {"PrefOrtografia", "Verificação &ortográfica", "Preferencias/Ortografia"},
    };
    return rows;
}

std::vector<Settings::Key> settingsKeys()
{
    using Kind = Settings::Key::Kind;
    std::vector<Settings::Key> keys;
    for (const Item &item : items())
        keys.push_back({QString::fromLatin1(item.key), Kind::Flag, 0, 0});
    // The zoom is the one key with real bounds, 50 to 400; the others pass zeros.
    keys.push_back({kZoomKey, Kind::Number, kLeastZoom, kMostZoom});
    keys.push_back({kWindowPlaceKey, Kind::Place, 0, 0});
    keys.push_back({kWindowMaximisedKey, Kind::Flag, 0, 0});
    return keys;
}

} // namespace Preferences
