#!/usr/bin/env bash
# Makes the opening video, assets/video/opening.mp4, from pictures the game draws itself: the
# loading screen with Mossa, then the island with a few young plants while the camera pans
# over it. The headless driver's offscreen renderer takes the pictures; the ffmpeg command
# (Debian package ffmpeg) encodes them with a small synthesised tune as H.264 + AAC.
#   scripts/make-opening-video.sh [BUILD_DIR]     (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/dev}/verdania"
command -v ffmpeg >/dev/null || { echo "needs ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }
[ -x "$game" ] || { echo "build the game first: $game is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clock="2026-03-14 09:00:00"
fps=24

# The loading screen: the privacy policy accepted without the film, so the bar fills.
"$game" --headless --data-dir "$work/splash" --clock "$clock" >/dev/null <<SCRIPT
press Loading/PrivacyPolicyPopup/Panel/LoadGameplay
frames 2
screenshot $work/splash.png
SCRIPT

# The island: four aloe vera plants (a fifth would bring a level-up), grown a little, then a
# slow pan; the film shows the middle of each picture, closer, without the HUD around it.
{
    echo 'store set ppl 1'
    echo 'store set video "0"'
    echo 'restart'
    echo 'frames 2'
    echo 'press HUD/SeedsButton'
    echo 'frames 40'
    echo 'press HUD/SeedsMenu/SeedsContent/AloeVera'
    echo 'frames 40'
    for cell in "-2 -2" "2 -2" "-2 2" "2 2"; do echo "tap-cell $cell"; echo 'frames 2'; done
    echo 'clock advance 1800'
    echo 'run 3'
    # 120 pictures: the camera drifts to one side and back.
    for i in $(seq 0 119); do
        if [ "$i" -lt 60 ]; then echo 'drag 540 960 536 958 1'; else echo 'drag 540 960 544 962 1'; fi
        echo 'frames 1'
        printf 'screenshot %s/island-%04d.png\n' "$work" "$i"
    done
} >"$work/island.txt"
"$game" --headless --data-dir "$work/island" --clock "$clock" "$work/island.txt" >/dev/null

# A soft plucked arpeggio over a low hum, fading in and out.
tune="0.16*sin(2*PI*523.25*t)*exp(-5*mod(t\\,1.6))"
tune+="+0.13*sin(2*PI*659.25*t)*exp(-5*mod(t+1.2\\,1.6))"
tune+="+0.12*sin(2*PI*783.99*t)*exp(-5*mod(t+0.8\\,1.6))"
tune+="+0.10*sin(2*PI*1046.5*t)*exp(-5*mod(t+0.4\\,1.6))"
tune+="+0.05*sin(2*PI*130.81*t)"

ffmpeg -v error -y \
    -loop 1 -framerate "$fps" -t 1.75 -i "$work/splash.png" \
    -framerate "$fps" -i "$work/island-%04d.png" \
    -f lavfi -i "aevalsrc=${tune}:s=44100:d=6.25" \
    -filter_complex "[0:v]format=yuv420p,setsar=1[a];[1:v]crop=330:587:105:190,scale=540:960:flags=lanczos,format=yuv420p,setsar=1[b];\
[a][b]xfade=transition=fade:duration=0.5:offset=1.25,fade=t=in:d=0.4,fade=t=out:st=5.75:d=0.5[v];\
[2:a]afade=t=in:d=0.3,afade=t=out:st=5.65:d=0.6,aformat=channel_layouts=stereo[s]" \
    -map "[v]" -map "[s]" -r "$fps" -c:v libx264 -preset slow -crf 30 -pix_fmt yuv420p \
    -c:a aac -b:a 64k -movflags +faststart -t 6.25 assets/video/opening.mp4
ls -l assets/video/opening.mp4
