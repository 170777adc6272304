#!/usr/bin/env bash
# The test command's short run of the benchmarks: one or two cases of each kind, briefly, and the
# report over what they measured (figures they do not give are "n/a" there, not errors). Fails
# when a case reports an error (a switch that did not reach the window, a child that failed).
# usage: smoke.sh TAVREL-BENCH TAVREL-BENCH-REPORT TEMPLATE OUTDIR
set -euo pipefail
bench=$1 report=$2 template=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
cases='BM_BandCopy/300/120$|BM_Memmove/300/120$|BM_Slide/300$|BM_Scroll$|BM_StaticPaint|'
cases+='BM_SetupCache/32$|BM_Click|BM_PresentedSwitch|BM_PresentedScroll|BM_SwitchAgainstQToolBox|'
cases+='BM_PacedSwitch/demo_unpaced|BM_BarMemory/new|BM_Load/10/32$|BM_Save/10/32$|LoadAverageAtEnd'
TAVREL_BENCH_QUICK=1 "$bench" --benchmark_filter="$cases" --benchmark_min_time=0.01 \
    --benchmark_out="$out/smoke.json" --benchmark_out_format=json >"$out/console.txt"
if grep -q '"error_occurred": true' "$out/smoke.json"; then
    grep -B2 -A2 '"error_message"' "$out/smoke.json"
    echo "FAIL: a benchmark case reported an error"
    exit 1
fi
"$report" --offscreen "$out/smoke.json" --template "$template" --out "$out" 2>"$out/report.txt"
for figure in BM_PresentedSwitch BM_PresentedScroll BM_SwitchAgainstQToolBox BM_BarMemory/new; do
    if grep -q "no figure for [a-z]* offscreen $figure " "$out/report.txt"; then
        echo "FAIL: the report found no figure of $figure"
        grep "$figure" "$out/report.txt"
        exit 1
    fi
done
echo "ok: $(grep -c '"run_type": "iteration"' "$out/smoke.json") runs, $out/performance.md"
