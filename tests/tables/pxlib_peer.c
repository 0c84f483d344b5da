/* A small program on pxlib, an independent Paradox library, for the
 * interoperability tests of the table engine:
 *   pxlib_peer write TABLE.db   writes a table in code page 437 with a memo
 *                               file (TABLE.mb): text, number, whole number,
 *                               date and memo columns
 *   pxlib_peer dump TABLE.db    prints every record, one line each, values
 *                               (through the primary index TABLE.PX when
 *                               there is one),
 *                               separated by tabs, text as UTF-8 (memo
 *                               files are not read: this pxlib version
 *                               overruns its stack reading their header)
 * Exits 1 with a message on stderr when pxlib reports an error. */
#include <paradox.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failed = 0;

static void onError(pxdoc_t* doc, int type, const char* message, void* data)
{
    (void)doc;
    (void)data;
    fprintf(stderr, "pxlib error %d: %s\n", type, message);
    failed = 1;
}

static char* copyText(pxdoc_t* doc, const char* text)
{
    char* copy = doc->malloc(doc, strlen(text) + 1, "field name");
    strcpy(copy, text);
    return copy;
}

static char* memoPath(const char* table)
{
    char* path = malloc(strlen(table) + 4);
    strcpy(path, table);
    char* dot = strrchr(path, '.');
    strcpy(dot != NULL ? dot : path + strlen(path), ".mb");
    return path;
}

struct Row {
    const char* name; /* code page 437 */
    double amount;
    long count;
    long day; /* days since 1 January 1 */
    const char* notes; /* code page 437 */
};

static pxval_t* newValue(pxdoc_t* doc, int type)
{
    pxval_t* value = doc->malloc(doc, sizeof(pxval_t), "value");
    memset(value, 0, sizeof(pxval_t));
    value->type = type;
    return value;
}

static pxval_t* textValue(pxdoc_t* doc, int type, const char* text)
{
    pxval_t* value = newValue(doc, type);
    if (text == NULL) {
        value->isnull = 1;
        return value;
    }
    value->value.str.val = (char*)text;
    value->value.str.len = (int)strlen(text);
    return value;
}

/* The text goes in as code page 437 bytes: this pxlib version does not
 * convert what it writes. Its BLOb and BCD writing is broken (BLObs are
 * dropped, BCD cells get the wrong scale), so those kinds are not written. */
static int writeTable(const char* path)
{
    static const struct Row rows[] = {
        {"Ma\x8Bs \x82t\x82", 100000.0, 12, 739000, "short"},
        {"\x8F" "ker \xAB", 0.0001, -3, 730120,
         "Soil samples taken in spring; the \x82tude of the north field continues. "
         "This memo is longer than the part of it that the record holds, so it lives in the memo file."},
        {"plain", -2.5, 0, 1, NULL},
    };
    enum { kFields = 5 };
    const struct {
        const char* name;
        char type;
        int size;
    } layout[kFields] = {
        {"Name", pxfAlpha, 20}, {"Amount", pxfNumber, 8}, {"Count", pxfLong, 4},
        {"Day", pxfDate, 4},    {"Notes", pxfMemoBLOb, 20},
    };
    pxdoc_t* doc = PX_new2(onError, NULL, NULL, NULL);
    pxfield_t* fields = doc->malloc(doc, kFields * sizeof(pxfield_t), "fields");
    for (int i = 0; i < kFields; ++i) {
        fields[i].px_fname = copyText(doc, layout[i].name);
        fields[i].px_ftype = layout[i].type;
        fields[i].px_flen = layout[i].size;
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, kFields, path, pxfFileTypNonIndexDB) < 0) {
        return 1;
    }
    PX_set_value(doc, "codepage", 437);
    PX_set_tablename(doc, "fixture");
    char* blobPath = memoPath(path);
    if (PX_set_blob_file(doc, blobPath) < 0) {
        return 1;
    }
    for (size_t r = 0; r < sizeof rows / sizeof rows[0]; ++r) {
        pxval_t* values[kFields];
        values[0] = textValue(doc, pxfAlpha, rows[r].name);
        values[1] = newValue(doc, pxfNumber);
        values[1]->value.dval = rows[r].amount;
        values[2] = newValue(doc, pxfLong);
        values[2]->value.lval = rows[r].count;
        values[3] = newValue(doc, pxfDate);
        values[3]->value.lval = rows[r].day;
        values[4] = textValue(doc, pxfMemoBLOb, rows[r].notes);
        if (PX_insert_record(doc, values) < 0) {
            return 1;
        }
        for (int i = 0; i < kFields; ++i) {
            doc->free(doc, values[i]);
        }
    }
    PX_close(doc);
    PX_delete(doc);
    free(blobPath);
    return failed;
}

static void printValue(pxdoc_t* doc, const pxfield_t* field, const pxval_t* value)
{
    char* text = NULL;
    switch (field->px_ftype) {
    case pxfAlpha:
    case pxfMemoBLOb:
    case pxfBCD: fwrite(value->value.str.val, 1, (size_t)value->value.str.len, stdout); break;
    case pxfBLOb:
    case pxfFmtMemoBLOb:
    case pxfOLE:
    case pxfGraphic:
    case pxfBytes: printf("(%d bytes)", value->value.str.len); break;
    case pxfNumber:
    case pxfCurrency: printf("%.17g", value->value.dval); break;
    case pxfLogical: printf("%s", value->value.lval ? "True" : "False"); break;
    case pxfDate: text = PX_date2string(doc, value->value.lval, "Y-m-d"); break;
    case pxfTime: text = PX_time2string(doc, value->value.lval, "H:i:s"); break;
    case pxfTimestamp: text = PX_timestamp2string(doc, value->value.dval, "Y-m-d H:i:s"); break;
    default: printf("%ld", value->value.lval); break;
    }
    if (text != NULL) {
        printf("%s", text);
        doc->free(doc, text);
    }
}

/* The primary index TABLE.PX (or .px) beside a keyed table, which pxlib
 * then reads the records through; NULL when there is none. */
static pxdoc_t* openIndex(const char* table)
{
    char* path = memoPath(table);
    const size_t dot = strlen(path) - 3;
    strcpy(path + dot, ".PX");
    FILE* file = fopen(path, "rb");
    if (file == NULL) {
        strcpy(path + dot, ".px");
        file = fopen(path, "rb");
    }
    if (file == NULL) {
        free(path);
        return NULL;
    }
    fclose(file);
    pxdoc_t* index = PX_new2(onError, NULL, NULL, NULL);
    if (PX_open_file(index, path) < 0 || PX_read_primary_index(index) < 0) {
        failed = 1;
    }
    free(path);
    return index;
}

static int dumpTable(const char* path)
{
    pxdoc_t* doc = PX_new2(onError, NULL, NULL, NULL);
    if (PX_open_file(doc, path) < 0) {
        return 1;
    }
    PX_set_targetencoding(doc, "UTF-8");
    pxdoc_t* index = openIndex(path);
    if (index != NULL && !failed && PX_add_primary_index(doc, index) < 0) {
        return 1;
    }
    const int fieldCount = PX_get_num_fields(doc);
    const int records = PX_get_num_records(doc);
    char* raw = malloc((size_t)PX_get_recordsize(doc));
    for (int r = 0; r < records && !failed; ++r) {
        pxval_t** values = PX_retrieve_record(doc, r);
        /* This pxlib version does not mark every empty value as null: an
         * empty value is one whose bytes are all zero. */
        if (values == NULL || PX_get_record(doc, r, raw) == NULL) {
            return 1;
        }
        int offset = 0;
        for (int i = 0; i < fieldCount; ++i) {
            const pxfield_t* field = PX_get_field(doc, i);
            int empty = 1;
            for (int k = 0; k < field->px_flen; ++k) {
                empty = empty && raw[offset + k] == 0;
            }
            offset += field->px_flen;
            if (i > 0) {
                putchar('\t');
            }
            if (!empty) {
                printValue(doc, field, values[i]);
            }
            if (!values[i]->isnull && (field->px_ftype == pxfAlpha || field->px_ftype == pxfMemoBLOb
                                       || field->px_ftype == pxfBCD)) {
                doc->free(doc, values[i]->value.str.val);
            }
            doc->free(doc, values[i]);
        }
        doc->free(doc, values);
        putchar('\n');
    }
    free(raw);
    PX_close(doc);
    PX_delete(doc);
    return failed;
}

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "write") == 0) {
        return writeTable(argv[2]);
    }
    if (argc == 3 && strcmp(argv[1], "dump") == 0) {
        return dumpTable(argv[2]);
    }
    fprintf(stderr, "usage: pxlib_peer write|dump TABLE.db\n");
    return 2;
}
