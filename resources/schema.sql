-- The tables of a new ml.mdb. Amounts are decimal texts as typed; 日期 holds
-- the day as YYYY-MM-DD; the rights are Yes/No values.
CREATE TABLE [项目数据] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [日期] DATETIME,
  [挂号] TEXT, [B超] TEXT, [治疗] TEXT, [多普勒] TEXT, [手术] TEXT, [化验] TEXT, [其它] TEXT,
  [心电图] TEXT, [X光] TEXT, [医疗收入合计] TEXT, [人次] TEXT, [中药] TEXT, [西药] TEXT,
  [药品收入合计] TEXT, [医疗加药品总计收入] TEXT, [防疫收入] TEXT, [各项收入总合计] TEXT
);
CREATE INDEX [项目数据_日期] ON [项目数据] ([日期]);
CREATE TABLE [用户信息] (
  [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [用户名] TEXT,
  [密码] TEXT,
  [用户管理] YESNO DEFAULT 0, [设置单位名称] YESNO DEFAULT 0, [数据备份] YESNO DEFAULT 0,
  [数据恢复] YESNO DEFAULT 0, [增加] YESNO DEFAULT 0, [修改] YESNO DEFAULT 0, [删除] YESNO DEFAULT 0,
  [打印五日报表] YESNO DEFAULT 0, [清空数据库] YESNO DEFAULT 0
);
CREATE TABLE [单位名称] (
  [单位名称] TEXT
);
