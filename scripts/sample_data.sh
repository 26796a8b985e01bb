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
# first line is the top theme, so the cities are drawn over the countries and counties. Written
# only when missing: a project the user saved under that name is kept.
write_sample_project() {
    local blanks='                          ' name
    # A line theme for the project: the county boundaries of nc as lines, classed by SID74.
    if [ ! -f "$target/nc_limites.shp" ]; then
        ogr2ogr -nlt MULTILINESTRING -dialect sqlite -sql "SELECT CASE WHEN SID74 >= 10 \
THEN 'alta' WHEN SID74 >= 3 THEN 'media' ELSE 'baixa' END AS SID74, Geometry FROM nc" \
            "$target/nc_limites.shp" "$target/nc.shp"
    fi
    write_palettes
    [ -f "$target/amostra.jjj" ] && return 0
    : > "$target/amostra.jjj.tmp"
    for name in naturalearth_cities nc_limites olinda1 nc naturalearth_lowres; do
        printf '%s.shp%s,amostra\\%s.shp\r\n' "$name" "$blanks" "$name" >> "$target/amostra.jjj.tmp"
    done
    mv "$target/amostra.jjj.tmp" "$target/amostra.jjj"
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
