#!/usr/bin/env bash
# Copies the sample data sets into C:\amostra of the emulated drive C. The data come from two
# Debian packages that are downloaded and unpacked into a scratch folder only: nothing of them
# is installed, and only the data sets are kept.
set -euo pipefail
home=${QUINTARA_HOME:-$HOME/.local/share/quintara}
target=${QUINTARA_SAMPLES:-$home/drive_c/amostra}
wanted=(naturalearth_lowres.shp naturalearth_cities.shp nc.shp olinda1.shp geomatrix.tif)

# The sample project C:\amostra\amostra.jjj, in the viewer's project format (Windows-1252, CR LF;
# paths below the drive's root, each after its display text: file name, 26 blanks and ","). The
# first line is the top theme, so the cities are drawn over the countries and counties.
write_sample_project() {
    local blanks='                          ' name
    # A line theme for the project: the county boundaries of nc as lines, classed by SID74.
    if [ ! -f "$target/nc_limites.shp" ]; then
        ogr2ogr -nlt MULTILINESTRING -dialect sqlite -sql "SELECT CASE WHEN SID74 >= 10 \
THEN 'alta' WHEN SID74 >= 3 THEN 'media' ELSE 'baixa' END AS SID74, Geometry FROM nc" \
            "$target/nc_limites.shp" "$target/nc.shp"
    fi
    : > "$target/amostra.jjj.tmp"
    for name in naturalearth_cities nc_limites olinda1 nc naturalearth_lowres; do
        printf '%s.shp%s,amostra\\%s.shp\r\n' "$name" "$blanks" "$name" >> "$target/amostra.jjj.tmp"
    done
    mv "$target/amostra.jjj.tmp" "$target/amostra.jjj"
}

complete=1
for f in "${wanted[@]}"; do [ -f "$target/$f" ] || complete=0; done
if [ "$complete" = 1 ]; then write_sample_project; exit 0; fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
( cd "$scratch" && apt-get download python3-geopandas r-cran-sf >/dev/null 2>&1 ) || {
    echo "sample_data: could not download the sample packages (apt-get update first?)" >&2
    exit 1
}
for deb in "$scratch"/*.deb; do dpkg -x "$deb" "$scratch/x"; done

mkdir -p "$target"
datasets="$scratch/x/usr/lib/python3/dist-packages/geopandas/datasets"
sfdata="$scratch/x/usr/lib/R/site-library/sf"
cp "$datasets"/naturalearth_lowres/naturalearth_lowres.* "$target/"
cp "$datasets"/naturalearth_cities/naturalearth_cities.{shp,shx,dbf,prj,cpg} "$target/"
cp "$sfdata"/shape/nc.* "$sfdata"/shape/olinda1.* "$target/"
cp "$sfdata"/tif/geomatrix.tif "$target/"
echo "sample_data: sample data sets in $target"
write_sample_project
