#!/usr/bin/env bash
# Copies the sample data sets into C:\amostra of the emulated drive C. The data come from three
# Debian packages that are downloaded and unpacked into a scratch folder only: nothing of them
# is installed, and only the data sets are kept.
set -euo pipefail
home=${QUINTARA_HOME:-$HOME/.local/share/quintara}
target=${QUINTARA_SAMPLES:-$home/drive_c/amostra}
wanted=(naturalearth_lowres.shp naturalearth_cities.shp nc.shp olinda1.shp geomatrix.tif
    olinda_dem.tif)
blanks='                          '

# The theme lines of a sample project, top theme first.
project_text() {
    local name
    for name in "$@"; do printf '%s.shp%s,amostra\\%s.shp\r\n' "$name" "$blanks" "$name"; done
}

# The sample project C:\amostra\amostra.jjj, in the viewer's project format (Windows-1252, CR LF;
# paths below the drive's root, each after its display text: file name, 26 blanks and ","). The
# first line is the top theme, so the cities are drawn over the countries and counties. Written
# only when missing: a project the user saved under that name is kept.
write_sample_project() {
    # A line theme for the project: the county boundaries of nc as lines, classed by SID74.
    if [ ! -f "$target/nc_limites.shp" ]; then
        ogr2ogr -nlt MULTILINESTRING -dialect sqlite -sql "SELECT CASE WHEN SID74 >= 10 \
THEN 'alta' WHEN SID74 >= 3 THEN 'media' ELSE 'baixa' END AS SID74, Geometry FROM nc" \
            "$target/nc_limites.shp" "$target/nc.shp"
    fi
    # The cities as a theme of one class: the world's cities with a field that holds the same
    # value for all of them, so that the legend shows one entry for them instead of one a city.
    if [ ! -f "$target/cidades.shp" ]; then
        ogr2ogr -sql "SELECT name, 'cidade' AS tipo FROM naturalearth_cities" \
            "$target/cidades.shp" "$target/naturalearth_cities.shp"
    fi
    write_palettes
    local project=$target/amostra.jjj
    # Earlier set-ups wrote the project with the cities of one class each; that one is ours to
    # replace, any other is the user's.
    if [ -f "$project" ] && ! cmp -s "$project" <(project_text naturalearth_cities nc_limites \
        olinda1 nc naturalearth_lowres); then
        return 0
    fi
    project_text cidades nc_limites olinda1 nc naturalearth_lowres > "$project.tmp"
    mv "$project.tmp" "$project"
}

# Every sample picture lies in the project's geographic coordinates (WGS 84 degrees): one in
# projected metres would stretch the map's full extent over millions of "degrees". Pictures still
# in metres (from the package, or from an earlier set-up) are warped in place; the warped
# picture's corners outside the data are transparent.
warp_to_degrees() {
    local file=$1
    shift
    gdalsrsinfo --single-line -o wkt1 "$file" | grep -q '^PROJCS' || return 0
    rm -f "$file.tmp.tif"
    gdalwarp -q -t_srs EPSG:4326 "$@" "$file" "$file.tmp.tif"
    mv "$file.tmp.tif" "$file"
}

# The point table of the Olinda elevations that `converte` reads: a header, then one cell a
# line from the top row down and west to east, "<char><number>;<integer>,<fraction>". The
# converter turns it into olinda_dem.txt and olinda_dem.conf, which the identify tool reads.
write_point_table() {
    local table=$target/olinda_dem_pontos.txt
    [ -f "$table" ] && return 0
    gdal_translate -q -of XYZ "$target/olinda_dem.tif" /vsistdout/ |
        awk 'BEGIN { printf "FID;ALTITUDE\r\n" }
             { v = sprintf("%.1f", $3); sub(/\./, ",", v); printf " %d;%s\r\n", NR, v }' \
            > "$table.tmp"
    mv "$table.tmp" "$table"
}

place_rasters() {
    warp_to_degrees "$target/geomatrix.tif" -dstalpha
    warp_to_degrees "$target/olinda_dem.tif" -tr 0.0008 0.0008 -r bilinear -dstnodata -9999
    write_point_table
}

# The distinct values of one SQL column of a sample, one a line (CSV quotes taken off).
distinct_values() {
    ogr2ogr -f CSV /vsistdout/ "$target/$1.shp" -dialect sqlite -sql "$2" |
        awk 'NR > 1 { sub(/\r$/, ""); if ($0 ~ /^".*"$/) { $0 = substr($0, 2, length($0) - 2);
                      gsub(/""/, "\"") } if ($0 !~ /^,*$/) print }'
}

# Saves a palette made by `awk` from the values on its input: the viewer's palette format
# (field and class count, then one class a line; Windows-1252, CR LF). Existing palettes are the
# user's (the legend's "Grava legenda" writes them) and stay as they are.
write_palette() {
    local file=$target/$1.cor field=$2 program=$3
    if [ -f "$file" ]; then
        cat >/dev/null  # the values are not needed, but their writer must finish
        return 0
    fi
    awk -v field="$field" "$program" | iconv -f UTF-8 -t WINDOWS-1252 > "$file.tmp"
    mv "$file.tmp" "$file"
}

write_palettes() {
    # Counties by their sudden infant deaths of 1974 (SID74, a number written with 15 decimals
    # as the table holds it), from pale yellow to dark red.
    distinct_values nc "SELECT DISTINCT printf('%.15f', SID74) FROM nc ORDER BY SID74" |
        write_palette nc SID74 '
            { v[NR] = $0; if ($0 + 0 > top) top = $0 + 0 }
            END { printf "%s,%d\r\n", field, NR
                  for (i = 1; i <= NR; i++) { t = top > 0 ? (v[i] + 0) / top : 0
                      printf "%s,%d,%d,%d,0\r\n", v[i], 255 - 66 * t, 255 - 255 * t, 178 - 140 * t } }'
    # Census sectors by neighbourhood (NM_BAIR): colours round the hue circle, each distinct.
    distinct_values olinda1 "SELECT DISTINCT NM_BAIR FROM olinda1 WHERE NM_BAIR IS NOT NULL ORDER BY NM_BAIR" |
        write_palette olinda1 NM_BAIR '
            { v[NR] = $0 }
            END { printf "%s,%d\r\n", field, NR
                  for (i = 1; i <= NR; i++) { h = (i - 1) * 6 / NR; light = (i % 2) ? 90 : 150
                      r = 60 + light * hue(h); g = 60 + light * hue(h - 2); b = 60 + light * hue(h + 2)
                      printf "%s,%d,%d,%d,0\r\n", v[i], r, g, b } }
            function hue(h) { h = h - 6 * int(h / 6); if (h < 0) h += 6
                return h < 1 ? h : h < 3 ? 1 : h < 4 ? 4 - h : 0 }'
    # The cities: one class, dark red circles.
    printf 'cidade\n' | write_palette cidades tipo '
        END { printf "%s,1\r\ncidade,150,0,0,0,6\r\n", field }'
    # The countries by continent in pale colours, a background for the themes over them.
    distinct_values naturalearth_lowres \
        "SELECT DISTINCT continent FROM naturalearth_lowres ORDER BY continent" |
        write_palette naturalearth_lowres continent '
            BEGIN { split("235,225,200 215,235,205 205,225,240 240,215,205 230,230,210 " \
                          "220,210,235 250,250,250 225,240,240 240,235,220", c, " ") }
            { v[NR] = $0 }
            END { printf "%s,%d\r\n", field, NR
                  for (i = 1; i <= NR; i++) printf "%s,%s,0\r\n", v[i], c[(i - 1) % 9 + 1] }'
    # The county boundaries in dark colours, so that they draw the counties' outlines over the
    # coloured counties instead of hiding them.
    printf 'SID74\nalta\nmedia\nbaixa\n' | write_palette nc_limites SID74 '
        NR == 1 { next }
        { c[$0] = $0 == "alta" ? "110,0,0" : $0 == "media" ? "90,60,20" : "50,50,50"; n[++k] = $0 }
        END { printf "%s,%d\r\n", field, k
              for (i = 1; i <= k; i++) printf "%s,%s,0,1\r\n", n[i], c[n[i]] }'
}

complete=1
for f in "${wanted[@]}"; do [ -f "$target/$f" ] || complete=0; done
if [ "$complete" = 1 ]; then
    place_rasters
    write_sample_project
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
( cd "$scratch" && apt-get download python3-geopandas r-cran-sf r-cran-stars >/dev/null 2>&1 ) || {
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
[ -f "$target/geomatrix.tif" ] || cp "$sfdata"/tif/geomatrix.tif "$target/"
# The elevations of Olinda (90 m cells), under the census sectors of olinda1.
[ -f "$target/olinda_dem.tif" ] ||
    cp "$scratch"/x/usr/lib/R/site-library/stars/tif/olinda_dem_utm25s.tif "$target/olinda_dem.tif"
echo "sample_data: sample data sets in $target"
place_rasters
write_sample_project
