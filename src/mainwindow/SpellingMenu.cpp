/*
 * Ties the spelling checker to the preference that switches it and to the context menu. The
 * checker is made first, then handed the preference's state at once and at each later change. The
 * menu asks it for the misspelt word at a position, and the items call back into it to edit the
 * document or to accept the word and check again.
 */
#include "mainwindow/SpellingMenu.h"

#include "core/Spelling.h"
#include "mainwindow/Memo.h"
#include "mainwindow/PreferenceActions.h"
#include "mainwindow/SpellingChecker.h"
#include "widgets/CommonDialogs.h"

#include <QAction>
#include <QMenu>

namespace {

// The suggestions shown, each with a digit as its access key; 5 is "Nova página HTML&5..."'s.
constexpr char kSuggestionKeys[] = "12346789";
// Less the terminating zero: nine bytes give eight suggestions.
constexpr int kMostSuggestions = sizeof(kSuggestionKeys) - 1;

const char kNoDictionary[] = "A ortografia não pode ser verificada: nenhum dicionário de português do Brasil "
                             "está instalado (o pacote hunspell-pt-br).";

} // namespace

SpellingChecker *setupSpelling(TMemo &memo, PreferenceActions &preferences, CommonDialogs &dialogs)
{
    // A child of `memo`, which deletes it.
    auto *checker = new SpellingChecker(
        memo, std::make_unique<Spelling>(Spelling::defaultDictionaryFolder(), Spelling::defaultPersonalFile()));
    preferences.follow("PrefOrtografia", [checker](bool on) { checker->setEnabled(on); });
    // Told when the user turns it on, not at every start.
    QAction *preference = memo.window()->findChild<QAction *>(QStringLiteral("PrefOrtografia"));
    QObject::connect(preference, &QAction::triggered, checker, [checker, &dialogs](bool on) {
        // The checker may be enabled without a dictionary, but then it schedules no work.
        if (on && !checker->hasDictionary())
            dialogs.showWarning(QString::fromUtf8(kNoDictionary));
    });
    return checker;
}

void addSpellingMenu(QMenu &menu, SpellingChecker &checker, qsizetype pos)
{
    const ReadableWord *found = checker.misspeltAt(pos);
    if (!found)
        return;
    // The list of misspelt words changes with the first edit: the menu keeps its own copy.
    const ReadableWord word = *found;
    // The limit keeps `i` below within kSuggestionKeys.
    const QStringList suggestions = checker.suggestions(word, kMostSuggestions);
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        const QString suggestion = suggestions[i];
        // Key and name part ways after the fourth: i = 4 gives "&6" but SugestaoOrtografia5. Both
        // texts go in by one arg() call, so a "%1" within a suggestion would stay as it is.
        QAction *action = menu.addAction(QStringLiteral("&%1 %2").arg(QString(QLatin1Char(kSuggestionKeys[i])), suggestion));
        action->setObjectName(QStringLiteral("SugestaoOrtografia%1").arg(i + 1));
        QObject::connect(action, &QAction::triggered, &checker,
                         [&checker, word, suggestion] { checker.replace(word, suggestion); });
    }
    QAction *ignore = menu.addAction(QStringLiteral("Ig&norar"));
    ignore->setObjectName(QStringLiteral("IgnorarPalavra"));
    QObject::connect(ignore, &QAction::triggered, &checker, [&checker, word] { checker.ignore(word.text); });
    QAction *add = menu.addAction(QString::fromUtf8("Adici&onar ao dicionário"));
    add->setObjectName(QStringLiteral("AdicionarPalavra"));
    QObject::connect(add, &QAction::triggered, &checker, [&checker, word] { checker.addToDictionary(word.text); });
    menu.addSeparator();
}
