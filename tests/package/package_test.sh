#!/usr/bin/env bash
# Unpacks the built .deb into a scratch root and checks what an administrator and a user get:
# the files in their places, a valid desktop entry, the command-line tool running, and the
# workstation starting under Xvfb with its settings and database under the user's XDG
# directories, never beside the installed program.
set -euo pipefail
pkgdir=$1
deb=$(ls "$pkgdir"/kemsys_*.deb | head -1)
scratch=$(mktemp -d)
# The workstation and its X server run in a session of their own, ended whole. Its files are
# removed only once its last process is gone: a workstation still shutting down whose database and
# lock files vanish leaves the embedded engine spinning, holding the engine's global lock, and every
# later first start on the machine then blocks.
xvfb_pid=""
session_running() { [ -n "$xvfb_pid" ] && kill -0 -- -"$xvfb_pid" 2>/dev/null; }
end_session() {
  session_running || return 0
  kill -TERM -- -"$xvfb_pid" 2>/dev/null || true
  for _ in $(seq 1 150); do session_running || return 0; sleep 0.2; done
  echo "package: the workstation did not end within 30 s of SIGTERM: killing it" >&2
  kill -KILL -- -"$xvfb_pid" 2>/dev/null || true
  for _ in $(seq 1 50); do session_running || return 0; sleep 0.2; done
  echo "package: the workstation's session $xvfb_pid does not end: $scratch is kept" >&2
  return 1
}
trap 'if end_session; then rm -rf "$scratch"; else exit 1; fi' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/bin/kemsys usr/bin/kemsys-cli usr/bin/kem-recorder-sim usr/share/kemsys/KEMSys.html \
         usr/share/applications/kemsys.desktop usr/share/icons/hicolor/scalable/apps/kemsys.svg \
         usr/share/icons/hicolor/48x48/apps/kemsys.png; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6sql6-ibase libfbclient2 firebird3.0-server-core libqt6widgets6 libqt6serialport6 libzip4; do
  [[ "$depends" == *"$d"* ]] || fail "the package does not depend on $d: $depends"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/kemsys.desktop" || fail "desktop entry"
fi

"$root/usr/bin/kemsys-cli" version | grep -q '"version"' || fail "kemsys-cli version"

if ! command -v xvfb-run >/dev/null; then echo "SKIP: xvfb-run is missing" >&2; exit 77; fi
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM
setsid xvfb-run -a -s '-screen 0 1280x1024x24' "$root/usr/bin/kemsys" > "$scratch/kemsys.log" 2>&1 &
xvfb_pid=$!
db="$XDG_DATA_HOME/kemsys/DB/Kem_M.fdb"
for _ in $(seq 1 120); do
  [ -s "$db" ] && [ -s "$XDG_CONFIG_HOME/kemsys/kemsys.INI" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$scratch/kemsys.log" >&2; fail "kemsys ended at start"; }
  sleep 0.5
done
[ -s "$db" ] || { cat "$scratch/kemsys.log" >&2; fail "no database at $db"; }
[ -s "$XDG_CONFIG_HOME/kemsys/kemsys.INI" ] || fail "no settings file under XDG_CONFIG_HOME"
sleep 1
kill -0 "$xvfb_pid" 2>/dev/null || { cat "$scratch/kemsys.log" >&2; fail "kemsys did not keep running"; }
leaked=$(find "$root/usr" \( -name '*.INI' -o -name '*.fdb' -o -name Data -o -name Prot \) | head -1)
[ -z "$leaked" ] || fail "the workstation wrote $leaked under the installed prefix"
echo "package: installed and started from $deb"
