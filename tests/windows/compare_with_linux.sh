#!/usr/bin/env bash
# compare_with_linux.sh strandel32|lumadec2 LINUX_BUILD WINDOWS_BIN WORK
# Runs one library's driver program (strandel32_join or lumadec2_cut_window) built
# for Linux, and the same program built for 64-bit Windows under Wine, on copies
# of the same inputs, and compares what they write byte for byte. The inputs
# are made with the Linux build's tools. WINE names the wine64 loader; the
# caller sets WINEPREFIX.
set -euo pipefail
library=$1 linux_build=$2 windows_bin=$3 work=$4
tools=$linux_build/bin
linux_driver=$linux_build/tests/windows
driver=${library}_join
[ "$library" = lumadec2 ] && driver=lumadec2_cut_window
if [ ! -x "$linux_driver/$driver" ] || [ ! -x "$tools/linegen" ]; then
  echo "no Linux build with $driver and the data tools in $linux_build: build that first" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work/input"

passed=0 failed=0 cases=0
# run_both CASE ARGS...: runs the driver in a Linux and a Windows folder of the
# case, each a copy of the inputs; @ in an argument stands for that folder,
# given to the Windows program as a path on drive Z:, which Wine maps to /.
run_both() {
  local name=$1
  shift
  cases=$((cases + 1))
  local linux=$work/case$cases/linux windows=$work/case$cases/windows
  mkdir -p "$work/case$cases"
  cp -r "$work/input" "$linux"
  cp -r "$work/input" "$windows"
  (cd "$linux" && "$linux_driver/$driver" "${@//@/$linux}" > stdout.txt)
  (cd "$windows" && "$WINE" "$windows_bin/$driver.exe" "${@//@/Z:$windows}" > stdout.txt)
  # Text written on Windows ends its lines with CR LF, and the logs name the
  # data sets by their Windows paths: make both alike before comparing.
  find "$windows" \( -name '*.log' -o -name stdout.txt \) -exec sed -i "s/\r$//; s|Z:$windows|$linux|g" {} +
  if diff -r "$linux" "$windows" > "$work/case$cases/differences.txt"; then
    passed=$((passed + 1))
    echo "same: $name ($(cat "$linux/stdout.txt"))"
  else
    failed=$((failed + 1))
    echo "DIFFERENT: $name"
    cat "$work/case$cases/differences.txt"
  fi
}

case $library in
strandel32)
  # Data sets of both types, with snapped noise, dangling ends, closed rings,
  # repeated points and a street grid whose knots gather many ends.
  "$tools/linegen" --count 400 --noise 0.3 --dangling 0.1 --rings 0.05 --redundant 0.1 --seed 7 "$work/input/roads.gch"
  "$tools/linegen" --count 300 --noise 0.2 --dangling 0.1 --rings 0.05 --redundant 0.1 --seed 11 "$work/input/rivers.uc"
  "$tools/linegen" --count 200 --kind grid --noise 0.1 --attribute-one 0.3 --seed 3 "$work/input/streets.gch"
  run_both "type A data set" @/roads.gch 0.5 @/join.log
  run_both "type B data set" @/rivers.uc 0.5 @/join.log
  run_both "street grid" @/streets.gch 0.25 @/join.log
  # A list of data sets named by their bare names, with the folder after a comma.
  printf 'roads.gch\nrivers.uc,attribute text\n' > "$work/input/list.txt"
  run_both "list of data sets in a folder" @/list.txt,@ 0.5 @/join.log
  ;;
lumadec2)
  "$tools/lumawave-testimage" 301 203 "$work/colour.ppm"
  "$tools/lumawave-encode" --levels 3 --origin 1000 2000 --resolution 0.5 "$work/colour.ppm" "$work/input/colour.lmw"
  "$tools/lumawave-testimage" --grey 150 100 "$work/grey.pgm"
  "$tools/lumawave-encode" --quality 60 --levels 2 "$work/grey.pgm" "$work/input/grey.lmw"
  #        case                                 image            res  west    north   east    south
  run_both "whole colour image, full resolution" @/colour.lmw     0.5  0       3000    2000    0       @/whole.bmp
  run_both "inner window, level 1"               @/colour.lmw     1    1020.3  1980.7  1090.1  1940.2  @/inner.bmp
  run_both "window at the east edge, level 2"    @/colour.lmw     2    1033.3  1990    1200    1950    @/east.bmp
  run_both "greyscale lossy, coarsest level"     @/grey.lmw       9    -5      90      120     -10     @/grey.bmp
  ;;
*)
  echo "unknown library: $library" >&2
  exit 2
  ;;
esac
echo "$library, Windows build under Wine against the Linux build: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
