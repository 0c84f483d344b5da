#!/usr/bin/env bash
# check_pe_tables.sh OBJDUMP DLL_DIR BITS
# Reads the export and import tables of the Windows DLLs with objdump -p and
# compares them with the names the map viewer binds to: no export missing, none
# extra; strandel32.dll imports exactly the four record-file calls from
# kelmar32.dll; and no DLL needs anything but the system's DLLs (and
# strandel32.dll its kelmar32.dll).
set -euo pipefail
objdump=$1 dir=$2 bits=$3

# The 32-bit names. 64-bit Windows has one calling convention and no
# decoration: there each export is its plain C name.
declare -A expected_exports=(
  [vantor32.dll]="GetOldProjectionName WEP proj_consts proj_forward proj_inverse proj_name"
  [strandel32.dll]="_ConnectPolylines@16"
  [lumadec2.dll]="_GetLumawave@32 _GetLumawaveTab@12"
  [kelmar32.dll]="_buff_close@4 _buff_open@20 _get_record@16 _new_record@16"
)
kelmar32_imports="_buff_close@4 _buff_open@20 _get_record@16 _new_record@16"
system_dlls="kernel32.dll msvcrt.dll user32.dll"

passed=0 failed=0
# check WHAT EXPECTED ACTUAL: both are lists of words, compared as sorted sets.
check() {
  local expected actual
  expected=$(tr ' ' '\n' <<<"$2" | sed '/^$/d' | LC_ALL=C sort)
  actual=$(tr ' ' '\n' <<<"$3" | sed '/^$/d' | LC_ALL=C sort)
  if [ "$expected" = "$actual" ]; then
    passed=$((passed + 1))
    echo "ok   $1: $(echo $actual)"
  else
    failed=$((failed + 1))
    echo "FAIL $1"
    diff <(echo "$expected") <(echo "$actual") | sed -n 's/^</     missing:/p; s/^>/     extra:  /p'
  fi
}
undecorate() { [ "$bits" = 64 ] && sed -E 's/(^| )_([A-Za-z0-9_]+)@[0-9]+/\1\2/g' || cat; }

exports_of() {
  "$objdump" -p "$1" | awk '/\[Ordinal\/Name Pointer\] Table/ { f = 1; next } f && NF == 0 { f = 0 } f { print $NF }'
}
# "dll symbol" per imported symbol.
imports_of() {
  "$objdump" -p "$1" | awk '/DLL Name:/ { dll = tolower($3); next } /vma:/ { next }
                            dll && NF == 0 { dll = "" } dll { print dll, $NF }'
}

for dll in vantor32.dll strandel32.dll lumadec2.dll kelmar32.dll; do
  check "$dll exports" "$(undecorate <<<"${expected_exports[$dll]}")" "$(exports_of "$dir/$dll")"
  allowed=$system_dlls
  [ "$dll" = strandel32.dll ] && allowed="$allowed kelmar32.dll"
  used=$(imports_of "$dir/$dll" | cut -d' ' -f1 | sort -u)
  check "$dll needs no DLLs but $allowed" "$(comm -12 <(tr ' ' '\n' <<<"$allowed" | sort) <(echo "$used"))" "$used"
done
check "strandel32.dll imports from kelmar32.dll" "$(undecorate <<<"$kelmar32_imports")" \
  "$(imports_of "$dir/strandel32.dll" | awk '$1 == "kelmar32.dll" { print $2 }')"

echo "$bits-bit export and import tables: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
