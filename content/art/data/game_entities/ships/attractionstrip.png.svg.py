"""KITTY's attracting field: pink rings and arrowheads drawing in toward the ship. Nine 320 x 320
frames in a 3 x 3 sheet, shown in a loop at 10 per second; drawn unturned with the ship's
centre at (158.5, 157.5). repelstrip.png is the same field running outward."""
import quorvel_field

print(quorvel_field.field("KITTY", inward=True))
