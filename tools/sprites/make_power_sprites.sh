#!/bin/sh
# Placeholder sprites of the powers, the selection screen and the currencies. Run from the repository root.
set -e
out=resources/Sprites
mkdir -p "$out/Spells" "$out/UI"
sprite() { python3 tools/placeholder_sprite.py "$@"; }

# One colour and label per power; four icons (one per level), each level a little brighter ring. The label is
# white on the dark tiles and near-black on the light ones, so that it stands out from its tile by 3:1 or more.
while read -r name color label label_color; do
  for n in 0 1 2 3; do
    sprite "$out/Spells/${name}_$n.png" --size 192x192 --shape rounded --color "$color" --label "$label" \
      --label-color "$label_color"
  done
done <<LIST
Ghost #8E7CF0 GH #1C1F26
Rock #8A6F55 RK #FFFFFF
Lightning #F2C230 LT #1C1F26
Bone #E8E2D0 BN #1C1F26
Chameleon #3DBE5A CH #1C1F26
BuffaloSpawn #B5502E BF #FFFFFF
Cop #2F5FD0 CP #FFFFFF
Fly #3CC8E6 FL #1C1F26
Telekinesis #C04FD8 TK #FFFFFF
Slime #7ED63A SL #1C1F26
Random #E6457A ? #FFFFFF
Glove #D88A2E GL #1C1F26
LIST

sprite "$out/UI/Mutant.png" --size 128x128 --shape circle --color '#6CE04A' --label M --label-color '#17301A'
sprite "$out/UI/Gold.png" --size 128x128 --shape circle --color '#F2C230' --label G --label-color '#3A2A00'
sprite "$out/UI/Gem.png" --size 128x128 --shape diamond --color '#3CC8E6' --label G
sprite "$out/UI/SlotEmpty.png" --size 192x192 --shape ring --color '#FFFFFF88'
sprite "$out/UI/Focus.png" --size 192x192 --shape ring --color '#FFD24A'
sprite "$out/UI/Lock.png" --size 96x96 --shape circle --color '#1C1F26EE' --label LOCK
sprite "$out/UI/Rewarded.png" --size 96x96 --shape rounded --color '#FF9F1C' --label AD
sprite "$out/UI/Arrow.png" --size 128x128 --shape triangle --color '#FFD24A'
sprite "$out/UI/Card.png" --size 96x128 --shape rounded --color '#E84855' --label KEY
