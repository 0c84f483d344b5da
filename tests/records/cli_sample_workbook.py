"""The bundled sample list as a planner keeps it, in a spreadsheet: exported
to CSV with `verdalis-cli export`, run with `verdalis-cli batch list.csv
--format xlsx`, the workbook must open with the standard library's zipfile
and its sheet must hold a header row and then one row per record, in list
order, named as the list names them."""

import json
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

SHEET = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def run(*arguments):
    return subprocess.run(arguments, capture_output=True, text=True, timeout=300)


def sheet_rows(workbook):
    """Each row of the first sheet as its list of cell texts."""
    with zipfile.ZipFile(workbook) as archive:
        strings = [item.findtext(f"{SHEET}t") or "" for item in
                   ElementTree.fromstring(archive.read("xl/sharedStrings.xml")).iter(f"{SHEET}si")]
        sheet = ElementTree.fromstring(archive.read("xl/worksheets/sheet1.xml"))
    rows = []
    for row in sheet.iter(f"{SHEET}row"):
        cells = []
        for cell in row.iter(f"{SHEET}c"):
            value = cell.findtext(f"{SHEET}v") or ""
            cells.append(strings[int(value)] if cell.get("t") == "s" else value)
        rows.append(cells)
    return rows


def main():
    cli, program_dir, samples = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    sample_list = samples / "SampleBatchList.dbf"
    listed = run(cli, "export", str(sample_list), "--format", "json")
    if listed.returncode != 0:
        print(f"export --format json failed: {listed.stderr}")
        return 1
    names = [record["RecordName"] for record in json.loads(listed.stdout)]
    with tempfile.TemporaryDirectory() as scratch:
        csv_list = pathlib.Path(scratch) / "list.csv"
        exported = run(cli, "export", str(sample_list), "--format", "csv", "--output", str(csv_list))
        if exported.returncode != 0:
            print(f"export --format csv failed: {exported.stderr}")
            return 1
        batch = run(cli, "batch", str(csv_list), "--format", "xlsx", "--program-dir", program_dir)
        # Some sample records are made to fail: 3 says the run completed with them.
        if batch.returncode not in (0, 3):
            print(f"batch ended with {batch.returncode}: {batch.stderr}")
            return 1
        rows = sheet_rows(pathlib.Path(scratch) / "Verdalis_BatchTable.xlsx")
    problems = []
    if not rows or rows[0][:2] != ["RecordName", "Error"]:
        problems.append(f"header row {rows[:1]}")
    if [row[0] for row in rows[1:]] != names:
        problems.append(f"record rows {[row[0] for row in rows[1:]]}, expected {names}")
    for problem in problems:
        print(problem)
    print(f"{len(names)} sample records, {len(rows) - 1} sheet rows, {len(problems)} problems")
    return 1 if problems or not names else 0


if __name__ == "__main__":
    sys.exit(main())
