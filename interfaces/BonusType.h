#pragma once
// What a power-up is. The data files name the types by these words; BLANK_BONUS has no name
// there and only the script uses it.
enum BonusType : int {
    BLANK_BONUS = 0,
    HEALTH_BONUS = 1,
    FUEL_BONUS = 2,
    SPECIAL_BONUS = 3,
    FREEZE_BONUS = 4,
    BOMB_BONUS = 5,
    CALTROP_BONUS = 6,
    CALTROP1_BONUS = 7,
    STAR_BONUS = 8,
    DEATHBALL_LARGE_BONUS = 9,
    DEATHBALL_MED_BONUS = 10,
    DEATHBALL_SMALL_BONUS = 11,
    COIN_GOLD_BONUS = 12,
    COIN_SILVER_BONUS = 13,
    COIN_BRONZE_BONUS = 14,
    BUBBLE_LARGE_BONUS = 15,
    BUBBLE_MED_BONUS = 16,
    BUBBLE_SMALL_BONUS = 17,
};
