#!/bin/sh
# Times pgRouting's pgr_createTopology on a line network, in a throw-away PostgreSQL.
#
# usage: pgrouting_topology.sh LINES.csv TOLERANCE
#
# LINES.csv holds one polyline a line, "id,LINESTRING(x y,x y,...)" in planar
# coordinates (the strandel32 benchmark writes its generated networks so). The script
# makes a PostgreSQL cluster in a temporary folder, reachable by a Unix socket there
# only, loads the lines into a table with PostGIS, runs pgr_createTopology at the
# tolerance (its own index building included) and prints the seconds that call took
# as the only line on standard output. The cluster and its folder are removed at the
# end. Durability is switched off (fsync, synchronous_commit, full_page_writes): the
# data are thrown away, and the peer should not wait for a disk ours does not wait for.
#
# Needs PostgreSQL 15 with PostGIS and pgRouting, from Debian:
#   apt-get install postgresql-15 postgresql-15-postgis-3 postgresql-15-pgrouting
# PostgreSQL refuses to run as root; run as root, the script runs it as "postgres".
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 LINES.csv TOLERANCE" >&2
    exit 2
fi
lines=$(realpath "$1")
tolerance=$2
bin=${PG_BIN:-/usr/lib/postgresql/15/bin}
for program in initdb pg_ctl psql; do
    if [ ! -x "$bin/$program" ] && ! command -v "$program" >/dev/null; then
        echo "$0: PostgreSQL 15 ($bin/$program) is not installed" >&2
        exit 3
    fi
done
[ -x "$bin/psql" ] || bin=$(dirname "$(command -v psql)")

folder=$(mktemp -d /tmp/pgrouting-peer.XXXXXX)
as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}
stop() {
    as_server_user "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$folder"
}
trap stop EXIT
if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$folder"
    chmod a+r "$lines"
fi

as_server_user "$bin/initdb" -D "$folder/data" -U postgres --no-sync >"$folder/initdb.log" 2>&1 ||
    { cat "$folder/initdb.log" >&2; exit 4; }
as_server_user "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$folder' -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
    start >/dev/null || { cat "$folder/server.log" >&2; exit 4; }

sql() {
    as_server_user "$bin/psql" -h "$folder" -U postgres -d postgres -X -q -At -v ON_ERROR_STOP=1 "$@"
}
sql <<SQL >/dev/null
SET client_min_messages = warning;
CREATE EXTENSION postgis;
CREATE EXTENSION pgrouting;
CREATE TABLE lines (id bigint PRIMARY KEY, geom geometry(LineString), source bigint, target bigint);
\copy lines (id, geom) FROM '$lines' WITH (FORMAT csv)
VACUUM ANALYZE lines;
SQL

result=$(sql <<SQL
SET client_min_messages = warning;
SELECT extract(epoch FROM clock_timestamp()) AS started \gset
SELECT pgr_createTopology('lines', $tolerance, 'geom', 'id');
SELECT extract(epoch FROM clock_timestamp()) - :started;
SQL
)
status=$(echo "$result" | head -n 1)
if [ "$status" != "OK" ]; then
    echo "$0: pgr_createTopology answered: $result" >&2
    exit 5
fi
echo "$result" | tail -n 1
