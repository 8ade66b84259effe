#pragma once
// The kind of values a table column holds: it decides the built-in cell, the default alignment, the
// first sort direction and the column's sizing. The entity types are player, team, playerTeam, manager
// and managerTeam.

namespace hv {

enum class TableColumnType {
    text,
    number,
    integer,
    percentage,
    shooting,
    currency,
    date,
    datetime,
    player,
    team,
    playerTeam,
    manager,
    managerTeam,
    skill,
    enum_,
    position,
};

inline bool isEntityColumnType(TableColumnType type) {
    return type == TableColumnType::player || type == TableColumnType::team || type == TableColumnType::playerTeam ||
           type == TableColumnType::manager || type == TableColumnType::managerTeam;
}

}  // namespace hv
