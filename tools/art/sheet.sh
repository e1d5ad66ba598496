#!/bin/bash
# montage of rendered pictures matching a glob: sheet.sh 'UI_Buttons_*' out.png [rsvg|nsvg] [tile px]
O=/tmp/art; src=${3:-rsvg}; t=${4:-200}
montage -background '#d8d0e0' -fill black -pointsize 12 -label '%t' $O/$src/$1 -geometry ${t}x${t}+6+6 -tile 8x "$2" 2>/dev/null
