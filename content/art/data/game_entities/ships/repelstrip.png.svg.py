"""GASTRO's repelling field: green rings and arrowheads pushing out from the ship. Nine 320 x 320
frames in a 3 x 3 sheet, shown in a loop at 10 per second; drawn unturned with the ship's
centre at (158.5, 157.5). attractionstrip.png is the same field running inward."""
import quorvel_field

print(quorvel_field.field("GASTRO", inward=False))
