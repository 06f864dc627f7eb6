#!/usr/bin/env bash
# The benchmark table: builds Release, writes the test pages once (build-bench/bench-data), then runs the
# editor and the floor (bench/floor.cpp: a bare window with Qt's plain text area) on each page in a
# virtual X server, driving both with the same keys and clicks, and prints one table of medians and
# ratios against the targets. The in-process editing area benchmarks follow the table.
# On the pages where the colouring is measured (line-10MB, page-10MB, page-500MB) the editor also runs
# with --sem-realce, in turns with the coloured runs, for the rows "colour on / colour off".
# On page-100KB, line-10MB and page-50MB the editor also runs with spelling on and, in turns, off
# (its preference in a settings folder of the table's own), for the rows "spelling on / spelling off".
# With a settings file of its own, the editor also runs with the line numbers on page-1GB and with
# auto-indent on line-10MB (preferences_session); every other row has no preference on.
# With --preferences every run of the editor has every preference on instead (the spelling-off runs
# all but spelling), the window at its designed size, and the heading says so.
#
#   bash bench/run.sh [--quick] [--no-build] [--preferences]
#     --quick     leaves out the 50 MB and 500 MB pages
#     --no-build  uses the programs already in build-bench/
#     --reps=N    N runs of every page instead of 3 to 5 (to try the script out)
#     --only=A,B  only these pages (names as in gen_pages.py); the rows of the others read "-"
#     --preferences  every preference of the settings file's [Preferencias] on in every editor run
#
# Times come from bench_meter (see bench/meter.cpp): from just before the input reaches the X server
# to the last moment the program or the X server used a core before 150 ms of idle; sampled every
# 2 ms. Other work on the machine slows both programs alike but adds noise: the load average is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
began=$EPOCHREALTIME

quick=0
build_programs=1
only_reps=""
only_pages=""
every_preference=0
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    --no-build) build_programs=0 ;;
    --reps=*) only_reps=${arg#--reps=} ;;
    --only=*) only_pages=${arg#--only=} ;;
    --preferences) every_preference=1 ;;
    *) echo "usage: bash bench/run.sh [--quick] [--no-build] [--reps=N] [--only=PAGE,...] [--preferences]" >&2; exit 2 ;;
  esac
done

build=build-bench # its own Release build, so the tests keep theirs
data=$PWD/$build/bench-data # the file dialog takes the whole path
work=$data/work
shots=$data/screenshots
# A state folder of the table's own, emptied before each launch: a program ended by the table leaves
# a recovery copy that would otherwise hold the next start at the recovery question.
export XDG_STATE_HOME=$data/state
editor=$build/orvelhtml
floor=$build/bench/bench_floor
meter=$build/bench/bench_meter

if [ $build_programs = 1 ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
  cmake --build $build -j2 --target orvelhtml bench_floor bench_meter bench_memo bench_find bench_save bench_check bench_tags >/dev/null
fi
for program in $editor $floor $meter $build/bench/bench_save; do
  [ -x $program ] || { echo "missing $program (is libxtst-dev installed? see scripts/install-deps.sh)" >&2; exit 1; }
done

# The pages are written once; a changed generator writes them again.
mkdir -p $data $work $shots
stamp=$(sha256sum bench/gen_pages.py | cut -d' ' -f1)
if [ "$(cat $data/generator 2>/dev/null)" != "$stamp" ]; then
  rm -f $data/*.html
  echo "$stamp" >$data/generator
fi
pages=(page-100KB.html page-1MB.html page-10MB.html line-100KB.html line-1MB.html line-10MB.html)
[ $quick = 1 ] || pages+=(page-50MB.html page-50MB-utf8.html page-500MB.html page-500MB-utf8.html
                          page-500MB-cyrillic.html page-500MB-lf.html page-1GB.html)
[ -z "$only_pages" ] || IFS=, read -r -a pages <<<"$only_pages"
python3 bench/gen_pages.py $data "${pages[@]}"

# Repetitions per page; the median is shown.
declare -A reps=([page-100KB.html]=5 [page-1MB.html]=5 [page-10MB.html]=3 [page-50MB.html]=3
                 [page-500MB.html]=3 [line-100KB.html]=5 [line-1MB.html]=3 [line-10MB.html]=3
                 [page-50MB-utf8.html]=3 [page-500MB-utf8.html]=3 [page-500MB-cyrillic.html]=3
                 [page-500MB-lf.html]=3 [page-1GB.html]=3)
# Recovery copies of the editor go here, never to the user's folder.
export XDG_STATE_HOME=$work/state
# Settings of the table's own: none of the user's preferences is read. One folder has spelling on.
# With --preferences every folder has every preference on (the spelling-off one all but spelling);
# no place is written for the window, so that the enlarged area opens it at its designed size.
every_key=(AreaAmpliada NumerosLinha RecuoAutomatico TabRecua FecharTags FonteFixa Ortografia)
write_settings() { # folder, then the keys of [Preferencias] that are on
  local folder=$1 key
  shift
  mkdir -p "$folder/orvelhtml"
  { echo "[Preferencias]"; for key in "$@"; do echo "$key=true"; done; } >"$folder/orvelhtml/orvelhtml.conf"
}
export XDG_CONFIG_HOME=$work/config
spelling_config=$work/config-spelling
spelling_off_config=$XDG_CONFIG_HOME
if [ $every_preference = 1 ]; then
  write_settings "$XDG_CONFIG_HOME" "${every_key[@]}"
  spelling_config=$XDG_CONFIG_HOME
  spelling_off_config=$work/config-spelling-off
  write_settings "$spelling_off_config" "${every_key[@]:0:${#every_key[@]}-1}" # Ortografia is last
else
  mkdir -p "$XDG_CONFIG_HOME"
  write_settings "$spelling_config" Ortografia
fi

# The virtual X server picks a free display and writes its number to the descriptor we give it.
# Without key autorepeat (-r): with it, every key press arms a timer in the server that runs out the
# repeat delay (660 ms) later, although the meter's key was let go at once; that wake of the server
# fell 120 to 170 ms into the figure of an input timed half a second after a key (the drag after the
# key at Ctrl+Home on the 500 MB page). No key is ever held here, so no program sees a difference.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -r 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
pid=""
trap 'kill $pid $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$fifo"; rm -rf "$work"' EXIT
read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

meter() { $meter --also $xvfb "$@" || true; } # a failure is a word in the table

# Every figure is kept as a list of samples under a key such as "editor open page-1MB.html".
declare -A samples=()
declare -A window_sizes=() # of the editor's windows, to show that every run had the same
record() { samples[$1]="${samples[$1]:-} $2"; }

# Starts a program (with any further arguments) and finds its window; sets pid, window, and the
# client area's origin cx, cy.
launch() {
  local who=$1 program=$2 out
  rm -rf "$XDG_STATE_HOME" # the copy a killed run left would be offered at start-up
  out=$(meter start -- "$program" "${@:3}")
  pid=${out%% *}
  record "$who startup" "${out#* }"
  window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$who" = floor ] || window_sizes["${WIDTH}x$HEIGHT"]=1
  # The client area is the window's last 420 rows, below the menu bar.
  cx=$X
  cy=$((Y + HEIGHT - 420))
}

quit() {
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  pid=""
}

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
is_popup() { xwininfo -id "$1" | grep -q 'Override Redirect State: yes'; }

# Windows other than the main one and its popups: a dialog or a message box.
other_windows() {
  local w
  for w in $(visible_windows); do
    [ "$w" = "$window" ] || is_popup "$w" || echo "$w"
  done
}

# A completion list of the file dialog's name field can stay up after the dialog has gone, holding
# the keyboard; Escape closes it (it is a popup: no window manager frame, override-redirect).
declare -A popup_told=()
dismiss_popups() {
  local w
  for _ in 1 2 3; do
    local found=0
    for w in $(visible_windows); do
      if is_popup "$w"; then
        found=1
      fi
    done
    [ $found = 1 ] || return 0
    if [ -z "${popup_told[$1]:-}" ]; then
      echo "  $1: a completion list stayed up after the dialog closed; Escape closes it (every run)" >&2
      popup_told[$1]=1
    fi
    xdotool key Escape
    meter settle "$pid" >&2
  done
}

# Opens a page through Arquivo > Abrir and the file dialog; records the time from Enter in the
# dialog to idle. Returns 1 when the page did not open (a message box, or the dialog stayed).
open_page() {
  local who=$1 path=$2 name ms others
  name=$(basename "$path")
  xdotool windowfocus --sync "$window"
  xdotool key alt+a
  sleep 0.2
  xdotool key Down Return
  for _ in $(seq 100); do
    [ -n "$(other_windows)" ] && break
    sleep 0.05
  done
  meter settle "$pid"
  xdotool type --delay 2 "$path"
  ms=$(meter input "$pid" key:Return)
  others=$(other_windows)
  if [ -n "$others" ]; then
    record "$who open $name" "refused"
    echo "  $who could not open $name: window \"$(xdotool getwindowname "$(echo "$others" | head -n 1)")\" showed" >&2
    import -window root "$shots/$who-$name-refused.png" 2>/dev/null || true
    return 1
  fi
  record "$who open $name" "$ms"
  dismiss_popups "$who"
  xdotool windowfocus --sync "$window"
  return 0
}

rss() { record "$1 rss $2" "$(awk '/^VmHWM/ {print $2}' /proc/"$pid"/status)"; }

# Places in the window (root coordinates), from the designed layout: the text area at (0,32) of
# the client area, 521 x 369, its vertical scroll bar along its right edge; BotNegrito at (8,43) in
# GroupBox2 at (8,40) in GroupBox1 at (520,31), 25 x 25.
bar_x() { echo $((cx + 521 - 8)); }
bar_top() { echo $((cy + 32 + 22)); }     # on the thumb while the view is at the start
bar_mid() { echo $((cy + 32 + 369 / 2)); }
bar_past() { echo $((cy + 32 + 369 + 60)); }
text_mid() { echo "$((cx + 250)),$((cy + 32 + 180))"; }
negrito() { echo "$((cx + 520 + 8 + 8 + 12)),$((cy + 31 + 40 + 43 + 12))"; }

# Puts the caret in the middle of the document: the thumb dragged to the middle, a click in the text.
to_middle() {
  meter input "$pid" key:ctrl+Home >/dev/null
  meter input "$pid" "drag:$(bar_x),$(bar_top),$(bar_x),$(bar_mid)" >/dev/null
  meter input "$pid" "click:$(text_mid)" >/dev/null
}

timed() { record "$1" "$(meter input "$pid" "${@:2}")"; }

# What each page is used for, besides opening it.
editor_session() {
  local name=$1 path=$2 first=$3
  if [[ ($name != page-500MB* && $name != page-1GB.html) || $name = page-500MB-lf.html ]]; then
    cp "$data/$name" "$work/$name" # what is saved goes to a copy, never to the page itself
    path=$work/$name
  fi
  launch editor $editor
  if ! open_page editor "$path"; then quit; return; fi
  [ "$first" = 1 ] && import -window root "$shots/editor-$name.png"
  rss editor "$name"
  case $name in
    page-100KB.html)
      timed "editor pagedown $name" key:Next
      meter input "$pid" key:ctrl+End >/dev/null
      timed "editor key-end $name" key:a
      meter input "$pid" key:ctrl+Home >/dev/null
      timed "editor drag-end $name" "drag:$(bar_x),$(bar_top),$(bar_x),$(bar_past)"
      [ "$first" = 1 ] && import -window root "$shots/editor-$name-dragged.png"
      to_middle
      timed "editor negrito $name" "click:$(negrito)" ;;
    page-10MB.html|page-50MB.html)
      [ $name = page-50MB.html ] || colour_figures editor "$name"
      # A key, then Ctrl+B, twice: the first save is of a text that still lies in the file it was
      # read from, the second of the program's own copy.
      local before figure
      for figure in first-save save; do
        meter input "$pid" key:a >/dev/null
        # On page-10MB the drag to the end left colours guessed: 600 ms after the key the
        # colouring's pass in idle time (HtmlColouring) lexes up to them. A Ctrl+B right after the
        # key would be timed with that pass inside the meter's 150 ms of idle (it fired 120 ms
        # after the save's end, 135 ms against 13 ms of save); the figure is of the save alone.
        sleep 0.7
        meter settle "$pid"
        before=$(stat -c '%i %y' "$path")
        timed "editor $figure $name" key:ctrl+b
        # A save replaces the file: without a new file the time is of nothing.
        if [ "$(stat -c '%i %y' "$path")" = "$before" ]; then
          samples["editor $figure $name"]+=" not-saved"
        fi
      done
      if [ $name = page-10MB.html ]; then
        to_middle
        timed "editor negrito $name" "click:$(negrito)"
      fi ;;
    page-500MB-lf.html)
      # A page of LF breaks keeps them: the save writes LF as the file had them.
      local before
      meter input "$pid" key:a >/dev/null
      before=$(stat -c '%i %y' "$path")
      timed "editor first-save $name" key:ctrl+b
      [ "$(stat -c '%i %y' "$path")" != "$before" ] || samples["editor first-save $name"]+=" not-saved" ;;
    page-500MB.html)
      timed "editor pagedown $name" key:Next
      meter input "$pid" key:ctrl+Home >/dev/null
      timed "editor key-home $name" key:a
      # The key starts a recovery copy 2 s later, on a thread of its own that may run during the
      # drag: what counts is the window (and the X server), as for the key during a copy below.
      record "editor drag-end $name" "$(meter --ignore RecoveryCopy input "$pid" "drag:$(bar_x),$(bar_top),$(bar_x),$(bar_past)")"
      [ "$first" = 1 ] && import -window root "$shots/editor-$name-dragged.png"
      to_middle
      timed "editor key-mid $name" key:a ;;
    page-1GB.html)
      # A key while the recovery copy of the changed page is being written on its thread (it starts
      # 2 s after the first change), then the peak memory once the copy is on disk.
      meter input "$pid" key:a >/dev/null
      copying() { grep -qx RecoveryCopy /proc/"$pid"/task/*/comm 2>/dev/null; }
      for _ in $(seq 300); do copying && break; sleep 0.02; done
      if copying; then
        # The copy's own thread is left out: what counts is when the window has shown the key.
        record "editor key-copy $name" "$($meter --also $xvfb --ignore RecoveryCopy input "$pid" key:a || true)"
        copying || samples["editor key-copy $name"]+=" copy-ended-first"
      else
        samples["editor key-copy $name"]+=" no-copy-seen"
      fi
      for _ in $(seq 600); do copying || break; sleep 0.1; done
      meter settle "$pid" ;;
    line-10MB.html)
      meter input "$pid" key:ctrl+End >/dev/null
      timed "editor key-end $name" key:a
      timed "editor enter-end $name" key:Return ;;
  esac
  [ "$first" = 1 ] && import -window root "$shots/editor-$name-after.png"
  rss editor "$name"
  quit
  rm -f "$work/$name"
}

# PageDown and the scroll-bar drag to the end from the start, on a page just opened.
colour_figures() {
  local who=$1 name=$2
  meter input "$pid" key:ctrl+Home >/dev/null
  timed "$who pagedown $name" key:Next
  meter input "$pid" key:ctrl+Home >/dev/null
  timed "$who drag-end $name" "drag:$(bar_x),$(bar_top),$(bar_x),$(bar_past)"
}

# The editor with the colouring off, on the pages where the colouring is measured: what the editor
# session times there, under "plain".
plain_session() {
  local name=$1 path=$2
  launch plain $editor --sem-realce
  if ! open_page plain "$path"; then quit; return; fi
  case $name in
    line-10MB.html)
      meter input "$pid" key:ctrl+End >/dev/null
      timed "plain key-end $name" key:a ;;
    page-500MB.html) # the editor session's steps up to the drag
      timed "plain pagedown $name" key:Next
      meter input "$pid" key:ctrl+Home >/dev/null
      meter input "$pid" key:a >/dev/null
      record "plain drag-end $name" "$(meter --ignore RecoveryCopy input "$pid" "drag:$(bar_x),$(bar_top),$(bar_x),$(bar_past)")" ;;
    *) colour_figures plain "$name" ;;
  esac
  quit
}

# The editor with preferences on (keys of the settings file's [Preferencias], set true), its figures
# under `who`: line numbers on the 1 GiB page (a key at its end), auto-indent on the 10 MB line (Enter
# at its end after a key, as the editor session does it without).
preferences_session() {
  local who=$1 name=$2 path=$3 key
  shift 3
  local config=$work/config-$who
  [ $every_preference = 0 ] || set -- "${every_key[@]}"
  write_settings "$config" "$@"
  XDG_CONFIG_HOME=$config launch "$who" $editor
  if ! open_page "$who" "$path"; then quit; return; fi
  [ "$first" = 1 ] && import -window root "$shots/$who-$name.png"
  meter input "$pid" key:ctrl+End >/dev/null
  case $who in
    numbers) timed "numbers key-end $name" key:a ;;
    indent)
      meter input "$pid" key:a >/dev/null
      timed "indent enter-end $name" key:Return ;;
  esac
  quit
}

plain_run() {
  local name=$1
  if [ "$name" = page-500MB.html ]; then
    plain_session "$name" "$data/$name"
  else
    cp "$data/$name" "$work/$name" # a key changes the page: a copy
    plain_session "$name" "$work/$name"
    rm -f "$work/$name"
  fi
}

floor_session() {
  local name=$1 first=$2
  launch floor $floor
  if ! open_page floor "$data/$name"; then quit; return; fi
  [ "$first" = 1 ] && import -window root "$shots/floor-$name.png"
  rss floor "$name"
  quit
}

# A key at the end of the page with spelling on or off ($3), then PageDown from its start: the
# screen is checked (half a second after the last input, lexing there in steps of idle time) first.
spelling_session() {
  local name=$1 path=$2 mode=$3 config=$spelling_off_config
  [ "$mode" = on ] && config=$spelling_config
  XDG_CONFIG_HOME=$config launch "spelling-$mode" $editor
  if ! open_page "spelling-$mode" "$path"; then quit; return; fi
  meter input "$pid" key:ctrl+End >/dev/null
  sleep 2
  meter settle "$pid"
  [ "$mode" = on ] && [ "${first:-0}" = 1 ] && import -window root "$shots/spelling-$name.png"
  timed "spelling-$mode key-end $name" key:a
  # PageDown from the start, the screen there checked first.
  meter input "$pid" key:ctrl+Home >/dev/null
  sleep 2
  meter settle "$pid"
  timed "spelling-$mode pagedown $name" key:Next
  quit
}

# The page's spelling sessions in the order given ("on off" or "off on").
spelling_run() {
  local name=$1 mode
  shift
  cp "$data/$name" "$work/$name" # a key changes the page: a copy
  for mode in "$@"; do
    spelling_session "$name" "$work/$name" "$mode"
  done
  rm -f "$work/$name"
}

seconds_of() { # wall time of a command, in ms
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }'
}

for name in "${pages[@]}"; do
  [ -z "$only_reps" ] || reps[$name]=$only_reps
  echo "$name: ${reps[$name]} runs" >&2
  for rep in $(seq "${reps[$name]}"); do
    first=$([ "$rep" = 1 ] && echo 1 || echo 0)
    cat "$data/$name" >/dev/null # both programs read it from the page cache
    if [[ $name != page-500MB* && $name != page-1GB.html ]]; then
      floor_session "$name" "$first"
    fi
    case $name in
      line-10MB.html|page-10MB.html|page-500MB.html)
        # Colour off before colour on every other run: neither always meets what the other left.
        if (( rep % 2 == 0 )); then plain_run "$name"; fi
        editor_session "$name" "$data/$name" "$first"
        if (( rep % 2 == 1 )); then plain_run "$name"; fi ;;
      *) editor_session "$name" "$data/$name" "$first" ;;
    esac
    # Nothing is saved here: the pages themselves are opened.
    case $name in
      page-1GB.html) preferences_session numbers "$name" "$data/$name" NumerosLinha ;;
      line-10MB.html) preferences_session indent "$name" "$data/$name" RecuoAutomatico ;;
    esac
    case $name in
      # Spelling off before on every other run, as the colouring's turns.
      page-100KB.html|line-10MB.html|page-50MB.html)
        if (( rep % 2 == 0 )); then spelling_run "$name" off on; else spelling_run "$name" on off; fi ;;
    esac
    case $name in
      page-10MB.html|page-50MB.html)
        record "dd $name" "$(seconds_of dd if="$data/$name" of="$work/dd.out" bs=1M conv=fsync status=none)"
        rm -f "$work/dd.out" ;;
      page-500MB*|page-1GB.html)
        record "cat $name" "$(seconds_of cat "$data/$name")"
        if [ $name = page-500MB-lf.html ]; then
          record "dd $name" "$(seconds_of dd if="$data/$name" of="$work/dd.out" bs=1M conv=fsync status=none)"
          rm -f "$work/dd.out"
        fi ;;
    esac
  done
done
# The start-up to idle with no document, launched on its own, in turns.
for _ in 1 2 3 4 5; do
  launch floor $floor; quit
  launch editor $editor; rss editor empty; quit
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# The median of a key's samples, or the word a failed sample left ("refused", "died", "timeout").
median() {
  local values=${samples[$1]:-}
  [ -n "$values" ] || { echo "-"; return; }
  local word
  word=$(tr ' ' '\n' <<<"$values" | grep -v '^$' | grep -v '^[0-9.]*$' | head -n 1 || true)
  [ -z "$word" ] || { echo "$word"; return; }
  tr ' ' '\n' <<<"$values" | grep -v '^$' | sort -g |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m }'
}

number() { [[ $1 =~ ^[0-9.]+$ ]]; }

# One row: figure, the measured value and its reference (with units), ratio, target and verdict.
row() {
  local figure=$1 value=$2 reference=$3 unit=$4 refunit=$5 target=$6 ratio verdict
  if number "$value" && number "$reference"; then
    ratio=$(awk -v a="$value" -v b="$reference" 'BEGIN { printf "%.2f", a / b }')
    if [ "$target" = "-" ]; then
      verdict=""
    elif awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r <= t) }'; then
      verdict="met"
    else
      verdict="MISSED"
    fi
    ratio="${ratio}x"
  else
    ratio="-"
    if [ "$target" = "-" ]; then
      verdict=""
    elif [ "$value" = "-" ] || ! number "$reference"; then
      verdict="not measured"
    else
      verdict="MISSED" # refused, never idle, not saved
    fi
  fi
  local shown_target=$([ "$target" = "-" ] && echo "" || echo "<= ${target}x")
  number "$value" && value="$value $unit"
  number "$reference" && reference="$reference $refunit"
  printf "$layout" "$figure" "$value" "$reference" "$ratio" "$shown_target" "$verdict"
}

ms() { median "$1"; }
mib() { local kb; kb=$(median "$1"); number "$kb" && awk -v k="$kb" 'BEGIN { printf "%.0f", k / 1024 }' || echo "$kb"; }
size_mib() { awk -v s="$(stat -c %s "$data/$1")" 'BEGIN { printf "%.0f", s / 1048576 }'; }

layout='| %-44s | %14s | %-26s | %9s | %8s | %-12s |\n'
dashes() { printf -- '-%.0s' $(seq $(($1 + 2))); }
echo
heading=figure
[ $every_preference = 0 ] || heading="figure (every preference on)"
printf "$layout" "$heading" editor reference ratio target verdict
printf '|%s|%s|%s|%s|%s|%s|\n' "$(dashes 44)" "$(dashes 14)" "$(dashes 26)" "$(dashes 9)" "$(dashes 8)" "$(dashes 12)"
row "start-up to idle, no document" "$(ms 'editor startup')" "$(ms 'floor startup')" ms "ms floor" 1.15
for name in page-100KB.html page-1MB.html page-10MB.html page-50MB.html page-50MB-utf8.html line-100KB.html line-1MB.html line-10MB.html; do
  [ -n "${samples[editor open $name]:-}" ] || continue
  target=-
  case $name in page-1MB.html) target=1.0 ;; page-50MB*.html) target=0.3 ;; line-10MB.html) target=0.05 ;; esac
  row "open $name to idle" "$(ms "editor open $name")" "$(ms "floor open $name")" ms "ms floor" $target
done
# Peak memory with a page open less the empty program's, in MiB.
above_empty() {
  local kb empty
  kb=$(median "editor rss $1"); empty=$(median "editor rss empty")
  number "$kb" && number "$empty" && awk -v k="$kb" -v e="$empty" 'BEGIN { printf "%.0f", (k - e) / 1024 }' || echo "$kb"
}
if [ $quick = 0 ]; then
  for name in page-500MB.html page-500MB-utf8.html page-500MB-cyrillic.html page-500MB-lf.html; do
    [ -n "${samples[editor open $name]:-}" ] || continue
    target=3
    [ $name = page-500MB-lf.html ] && target=2 # its breaks made CR LF in memory once, as they are read
    row "open $name to idle" "$(ms "editor open $name")" "$(ms "cat $name")" ms "ms cat FILE" $target
  done
  for name in page-50MB.html page-500MB.html; do
    row "peak RSS (VmHWM), $name open" "$(mib "editor rss $name")" "$(size_mib $name)" MiB "MiB file size" 1.5
  done
  for name in page-500MB.html page-500MB-utf8.html page-500MB-cyrillic.html page-1GB.html; do
    [ -n "${samples[editor rss $name]:-}" ] || continue
    target=1.2
    case $name in page-500MB-cyrillic.html) target=2.2 ;; page-1GB.html) target=1.1 ;; esac
    row "peak RSS less empty program's, $name" "$(above_empty $name)" "$(size_mib $name)" MiB "MiB file size" $target
  done
  row "peak RSS (VmHWM), page-50MB.html, floor" "$(mib "floor rss page-50MB.html")" "$(size_mib page-50MB.html)" MiB "MiB file size" -
fi
row "keystroke at the end, line-10MB.html" "$(ms 'editor key-end line-10MB.html')" "$(ms 'editor key-end page-100KB.html')" ms "ms end of 100KB" 2
row "Enter at the end, auto-indent, line-10MB" "$(ms 'indent enter-end line-10MB.html')" "$(ms 'editor enter-end line-10MB.html')" ms "ms without it" 2
if [ $quick = 0 ]; then
  row "key at the end, line numbers, page-1GB.html" "$(ms 'numbers key-end page-1GB.html')" "$(ms 'editor key-end page-100KB.html')" ms "ms end of 100KB" 2
  row "keystroke in the middle, page-500MB.html" "$(ms 'editor key-mid page-500MB.html')" "$(ms 'editor key-end page-100KB.html')" ms "ms end of 100KB" 2
  row "keystroke after Ctrl+Home, page-500MB.html" "$(ms 'editor key-home page-500MB.html')" "$(ms 'editor key-end page-100KB.html')" ms "ms end of 100KB" 2
  row "keystroke during a recovery copy, page-1GB.html" "$(ms 'editor key-copy page-1GB.html')" "$(ms 'editor key-end page-100KB.html')" ms "ms end of 100KB" 2
  row "PageDown, page-500MB.html" "$(ms 'editor pagedown page-500MB.html')" "$(ms 'editor pagedown page-100KB.html')" ms "ms in 100KB" 2
  row "scroll-bar drag to the end, page-500MB.html" "$(ms 'editor drag-end page-500MB.html')" "$(ms 'editor drag-end page-100KB.html')" ms "ms in 100KB" 2
  row "Save page-50MB.html (key, first Ctrl+B)" "$(ms 'editor first-save page-50MB.html')" "$(ms 'dd page-50MB.html')" ms "ms dd conv=fsync" 1.5
  row "Save page-50MB.html (key, second Ctrl+B)" "$(ms 'editor save page-50MB.html')" "$(ms 'dd page-50MB.html')" ms "ms dd conv=fsync" 1.5
  row "Save page-500MB-lf.html (key, first Ctrl+B)" "$(ms 'editor first-save page-500MB-lf.html')" "$(ms 'dd page-500MB-lf.html')" ms "ms dd conv=fsync" 1.5
fi
row "Save page-10MB.html (key, first Ctrl+B)" "$(ms 'editor first-save page-10MB.html')" "$(ms 'dd page-10MB.html')" ms "ms dd conv=fsync" -
row "Save page-10MB.html (key, second Ctrl+B)" "$(ms 'editor save page-10MB.html')" "$(ms 'dd page-10MB.html')" ms "ms dd conv=fsync" -
row "BotNegrito at the middle, page-10MB.html" "$(ms 'editor negrito page-10MB.html')" "$(ms 'editor negrito page-100KB.html')" ms "ms in 100KB" 1.5
for name in page-100KB.html page-1MB.html page-10MB.html; do
  row "peak RSS (VmHWM), $name open" "$(mib "editor rss $name")" "$(mib "floor rss $name")" MiB "MiB floor" -
done

# The colouring against the same editor started with --sem-realce: on the large page of the run.
echo
printf "$layout" "colour on / colour off" "colour on" "colour off" ratio target verdict
printf '|%s|%s|%s|%s|%s|%s|\n' "$(dashes 44)" "$(dashes 14)" "$(dashes 26)" "$(dashes 9)" "$(dashes 8)" "$(dashes 12)"
large=page-500MB.html
[ -n "${samples[plain open $large]:-}" ] || large=page-10MB.html
row "open $large to idle" "$(ms "editor open $large")" "$(ms "plain open $large")" ms "ms colour off" 1.1
row "keystroke at the end, line-10MB.html" "$(ms 'editor key-end line-10MB.html')" "$(ms 'plain key-end line-10MB.html')" ms "ms colour off" 1.1
row "PageDown, $large" "$(ms "editor pagedown $large")" "$(ms "plain pagedown $large")" ms "ms colour off" 1.1
row "scroll-bar drag to the end, $large" "$(ms "editor drag-end $large")" "$(ms "plain drag-end $large")" ms "ms colour off" 1.1

# Spelling: the same key with the preference on and off, and with it on against the key figures' target.
echo
printf "$layout" "spelling on / spelling off" "spelling on" "spelling off" ratio target verdict
printf '|%s|%s|%s|%s|%s|%s|\n' "$(dashes 44)" "$(dashes 14)" "$(dashes 26)" "$(dashes 9)" "$(dashes 8)" "$(dashes 12)"
for name in page-100KB.html line-10MB.html page-50MB.html; do
  [ -n "${samples[spelling-on key-end $name]:-}" ] || continue
  row "keystroke at the end, $name" "$(ms "spelling-on key-end $name")" "$(ms "spelling-off key-end $name")" ms "ms spelling off" 1.1
  row "PageDown, $name" "$(ms "spelling-on pagedown $name")" "$(ms "spelling-off pagedown $name")" ms "ms spelling off" 1.1
done
for name in line-10MB.html page-50MB.html; do
  [ -n "${samples[spelling-on key-end $name]:-}" ] || continue
  row "spelling on: key at the end, $name" "$(ms "spelling-on key-end $name")" "$(ms 'spelling-on key-end page-100KB.html')" ms "ms end of 100KB" 2
done

echo
echo "Medians of runs per page: $(for n in "${pages[@]}"; do echo -n "${n%.html} ${reps[$n]}, "; done)start-up: every launch."
echo "The editor's window: ${!window_sizes[*]}."
echo "Load average before: $load_before; after the programs: $load_after (2 cores; other work adds noise)."
for key in "${!samples[@]}"; do echo "$key:${samples[$key]}"; done | sort >$data/samples.txt
echo "Every sample: $data/samples.txt. Screenshots of the first run of each page: $shots/"
awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "Time for the table: %.0f s\n", b - a }'

# The editing area's operations in process, one line per case.
echo
QT_QPA_PLATFORM=offscreen ./$build/bench/bench_memo -minimumvalue 50 2>/dev/null | grep -E '^RESULT|msecs per iteration'

# Saving the 50 MB page (or the 10 MB one) in process against dd, each pair in the same moment.
for name in page-50MB.html page-10MB.html; do
  if [ -f "$data/$name" ]; then
    echo
    echo "saving $name in process (a copy of it), against dd bs=1M conv=fsync of the same bytes:"
    cp "$data/$name" "$work/save-$name"
    ./$build/bench/bench_save "$work/save-$name" 5
    rm -f "$work/save-$name"
    break
  fi
done

# Find, Replace All and the colouring on the large page, in process (500 MB; 50 MB with --quick).
echo
QT_QPA_PLATFORM=offscreen ./$build/bench/bench_find $([ $quick = 1 ] && echo 50 || echo 500) 2>/dev/null
QT_QPA_PLATFORM=offscreen ./$build/bench/bench_find $([ $quick = 1 ] && echo 50 || echo 500) regex 2>/dev/null

# Verificar página (F8 to the count shown) on the 50 MB pages against tidy -e -q on the same files.
checked=()
for name in page-50MB.html page-50MB-utf8.html; do
  [ -f "$data/$name" ] && checked+=("$data/$name")
done
if [ ${#checked[@]} -gt 0 ]; then
  echo
  QT_QPA_PLATFORM=offscreen ./$build/bench/bench_check "${checked[@]}" 2>/dev/null
fi

# Find and replace in files on the generated site of 10,000 pages (left out with --quick).
if [ $quick = 0 ]; then
  echo
  bash bench/find_files.sh $([ $build_programs = 1 ] && echo "" || echo --no-build)
fi

# The help with tags on a 50 MB page, in process: "</" completed, a key into a tag name.
echo
QT_QPA_PLATFORM=offscreen ./$build/bench/bench_tags 2>/dev/null
