#!/usr/bin/env bash
# Two workstations, each a copy of kemsys-cli with its own kemsys.INI naming the shared server
# database, save orders at the same time while listing them; afterwards each sees every order
# that either saved, with the fields it was saved with.
set -euo pipefail
bin=$1
server_ini=$2
if [ ! -s "$server_ini" ]; then
  echo "SKIP: no shared database was set up ($server_ini is missing; scripts/test runs scripts/server-setup as root)" >&2
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

location=$(sed -n 's/^DatabaseLocation=//p' "$server_ini")
user=$(sed -n 's/^DatabaseUser=//p' "$server_ini")
password=$(sed -n 's/^DatabasePassword=//p' "$server_ini")
for ws in a b; do
  mkdir -p "$scratch/$ws"
  cp "$bin/kemsys-cli" "$scratch/$ws/"
  printf '[COMMON]\r\n' > "$scratch/$ws/kemsys.INI"
  sed 's/$/\r/' "$server_ini" >> "$scratch/$ws/kemsys.INI"
done
cli() { local ws=$1; shift; "$scratch/$ws/kemsys-cli" "$@" --db "$location"; }

# A car of this run, so that repeated runs on the same database do not meet each other's orders.
run=$(date +%s%N | tail -c 7)
car="Т${run:0:3}РК"
isql-fb -q -user "$user" -password "$password" "$location" <<SQL || fail "cannot add the car $car"
INSERT INTO T_Cars (CarNumber, InUse) VALUES ('$car', 1);
COMMIT;
SQL

save_orders() {
  local ws=$1
  for i in 1 2 3 4 5 6; do
    cli "$ws" order new --yes --car "$car" --route "маршрут $ws$i" --doc "$ws$i" --start 01.03.2026 \
      > "$scratch/$ws-new-$i.json" || fail "workstation $ws: order new $i"
    cli "$ws" order list > "$scratch/$ws-list-$i.json" || fail "workstation $ws: order list during the saves"
  done
}
save_orders a & pid_a=$!
save_orders b & pid_b=$!
wait "$pid_a" || fail "workstation a"
wait "$pid_b" || fail "workstation b"

for ws in a b; do
  cli "$ws" order list > "$scratch/$ws-final.json" || fail "workstation $ws: order list"
done
python3 - "$scratch" "$car" <<'PY'
import json, sys, glob, os
scratch, car = sys.argv[1], sys.argv[2]
def numbers(ws):
    orders = json.load(open(os.path.join(scratch, ws + "-final.json")))["orders"]
    return {o["OrderUID"]: o for o in orders if o["CarNumber"] == car}
saved = set()
for f in glob.glob(os.path.join(scratch, "*-new-*.json")):
    saved.add(json.load(open(f))["OrderUID"])
a, b = numbers("a"), numbers("b")
assert len(saved) == 12, "12 orders saved, got %d numbers: %s" % (len(saved), sorted(saved))
assert set(a) == saved, "workstation a sees %s, saved %s" % (sorted(a), sorted(saved))
assert set(b) == saved, "workstation b sees %s, saved %s" % (sorted(b), sorted(saved))
print("both workstations see the 12 orders", sorted(saved))
PY
# One workstation reads back an order the other saved, field by field.
uid=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["OrderUID"])' "$scratch/a-new-3.json")
cli b order show "$uid" > "$scratch/b-show.json" || fail "workstation b: order show $uid"
grep -q '"маршрут a3"' "$scratch/b-show.json" || fail "workstation b does not read the route of order $uid"
grep -q "\"$car\"" "$scratch/b-show.json" || fail "workstation b does not read the car of order $uid"
echo "two workstations: ok"
